#include "batchcli.h"
#include "calc/messagelanguage.h"
#include "calc/systemreason.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Standard output written with write(2) itself: every write answers at once whether it arrived,
// and a write that fails part way keeps the system's reason ("File too large", "No space left on
// device", "Broken pipe"), which QFile reports as an unknown error.
class StandardOutput : public QIODevice
{
public:
    StandardOutput() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(STDOUT_FILENO, data + done, std::size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                setErrorString(n < 0 ? systemEnglishReason(errno) : QStringLiteral("nothing was written"));
                return done > 0 ? done : -1;
            }
            done += n;
        }
        return done;
    }
};

[[noreturn]] void outOfMemory()
{
    // Nothing here may allocate: there is no memory left to do it with.
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, outOfMemoryMessage, std::char_traits<char>::length(outOfMemoryMessage));
    std::_Exit(ExitOutOfMemory);
}

// An allocation that fails where no exception may pass (a destructor, a noexcept function) ends
// here rather than in an abort without a word.
[[noreturn]] void terminated()
{
    if (const std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::bad_alloc &) {
            outOfMemory();
        } catch (...) {
        }
    }
    std::abort();
}

// A standard stream started closed must not be taken by the next file opened, or the results
// would go into the project or the report. A closed output is held by a descriptor that cannot be
// written, so the results fail to go out with a reason; closed input reads as empty; messages to a
// closed standard error go nowhere.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    // A reader that went away is a failed write like any other, told and given its exit code,
    // not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The same for a file size limit (ulimit -f): the write fails with EFBIG ("File too large"),
    // which is told, and the exit code is 1, rather than a silent death with the output cut.
    std::signal(SIGXFSZ, SIG_IGN);
    std::set_terminate(terminated);
    try {
        QCoreApplication app(argc, argv);
        // Every message of the tool is English, and so are the system's reasons inside them
        // (Qt's too), whatever the locale: a Russian reason in an English line, or one in code
        // page 1251 read as UTF-8, helps nobody.
        std::setlocale(LC_MESSAGES, "C");
        installEnglishMessages(app);
        QByteArrayList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QByteArray(argv[i]));
        QFile in;
        StandardOutput out;
        QFile err;
        // Standard output unbuffered: the results go out in blocks of their own.
        if (!in.open(stdin, QIODevice::ReadOnly) || !out.isOpen() || !err.open(stderr, QIODevice::WriteOnly))
            return ExitCannotRun;
        return runBatch(arguments, in, out, err);
    } catch (const std::bad_alloc &) {
        // Only here, after the stack has unwound, is an unfinished report's temporary file gone.
        outOfMemory();
    }
}
