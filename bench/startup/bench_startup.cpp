// Start-up of heatfuel against a bare Qt Widgets window, and against the same window showing one
// line of text (which starts the font system, as any program that shows text must): each program
// is started with the start-up probe preloaded, from a monotonic clock reading just before the exec
// to the one the probe takes at the main window's first paint (the splash clicked away at its first
// paint), and to heatfuel's first frame, the splash's. The three run in turns, side by side, so all
// see the same load on a shared machine.
//
//   bench_startup [ROUNDS]      (default 11)
//
// Prints one line per run starting with "#", then the result lines:
//   startup: heatfuel <ms> ms, bare window <ms> ms, ratio <r> (medians of <n> runs, platform <name>)
// Without a display the programs run on Qt's offscreen platform, given a desktop's screen.
//   startup: the bare window with one line of text <ms> ms, heatfuel / that <r>
//   startup: heatfuel's first frame (the splash) <ms> ms, ratio <r> to the bare window
// with the times in milliseconds to one decimal and the ratios to two. What the started programs
// write to their standard error goes to a log, shown only when a run fails.
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The children's standard error of the current run; empty when it cannot be made.
std::string errorLog;

void showErrorLog()
{
    if (errorLog.empty())
        return;
    FILE *log = std::fopen(errorLog.c_str(), "r");
    if (!log)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, log))
        std::fputs(line, stderr);
    std::fclose(log);
}

struct Run
{
    double painted = -1; // ms from exec to the main window's first paint; negative if the run failed
    double firstFrame = -1; // ms to the first frame of any window: the splash's, where there is one
};

// The milliseconds from exec of one run.
Run runOnce(const char *program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (!errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0)
            environment.emplace_back(*entry);
    }
    environment.emplace_back(std::string("LD_PRELOAD=") + STARTUP_PROBE_LIB);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    pid_t child = 0;
    const long long started = monotonicNs();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program, std::strerror(spawned));
        return {};
    }
    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            output.append(buffer, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const auto mark = output.find("painted ");
    if (mark == std::string::npos) {
        showErrorLog();
        std::fprintf(stderr, "bench_startup: %s ended without painting (status %d)\n", program, status);
        return {};
    }
    Run run;
    run.painted = double(std::atoll(output.c_str() + mark + 8) - started) / 1e6;
    const auto splash = output.find("splash ");
    run.firstFrame = splash == std::string::npos
                         ? run.painted
                         : double(std::atoll(output.c_str() + splash + 7) - started) / 1e6;
    return run;
}

// Qt's offscreen platform makes one 800 x 600 screen unless told otherwise. The main window does
// not fit on it, so it would open in its scroll area and paint scroll bars no desktop shows it
// with; the bare window is never fitted and would be spared that. Where the platform is offscreen
// as it comes, it is given the screen of a desktop instead, 1280 x 1024 at 96 dots per inch, from
// a file in `directory`. Returns the file's path, or an empty text when nothing was changed.
std::string offerDesktopScreen(const char *directory)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::strcmp(platform, "offscreen") != 0)
        return {};
    const std::string path = std::string(directory) + "/screen.json";
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return {};
    const bool written =
        std::fputs("{\"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, \"width\": 1280, "
                   "\"height\": 1024, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                   file) >= 0;
    if (std::fclose(file) != 0 || !written) {
        unlink(path.c_str());
        return {};
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
    return path;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // Without a display the windows open on Qt's offscreen platform, which still paints them.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char *const programs[] = {HEATFUEL_EXE, BARE_WINDOW_EXE, TEXT_WINDOW_EXE};
    const char *const names[] = {"heatfuel", "bare", "one line"};
    constexpr int count = int(std::size(programs));

    // A private directory holds the children's error log and, where the session has none, stands
    // in as their runtime directory, so Qt has nothing to warn about.
    char scratch[] = "/tmp/bench_startup.XXXXXX";
    const bool haveScratch = mkdtemp(scratch) != nullptr;
    std::string screenFile;
    if (haveScratch) {
        errorLog = std::string(scratch) + "/stderr.log";
        if (!std::getenv("XDG_RUNTIME_DIR"))
            setenv("XDG_RUNTIME_DIR", scratch, 1);
        screenFile = offerDesktopScreen(scratch);
    }
    std::string platform = screenFile.empty() ? "" : "offscreen, a 1280 x 1024 screen";
    if (platform.empty() && std::getenv("QT_QPA_PLATFORM"))
        platform = std::getenv("QT_QPA_PLATFORM");
    if (platform.empty())
        platform = std::getenv("WAYLAND_DISPLAY") ? "wayland" : "xcb";
    const auto cleanUp = [&] {
        if (!haveScratch)
            return;
        unlink(errorLog.c_str());
        if (!screenFile.empty())
            unlink(screenFile.c_str());
        rmdir(scratch);
    };

    // One run of each first, unmeasured, so both start from warm file caches.
    for (const char *program : programs) {
        if (runOnce(program).painted < 0) {
            cleanUp();
            return 1;
        }
    }
    QList<double> times[count];
    QList<double> firstFrames[count];
    for (int round = 0; round < rounds; ++round) {
        // Rotate which goes first, so none always follows another.
        for (int k = 0; k < count; ++k) {
            const int which = (round + k) % count;
            const Run run = runOnce(programs[which]);
            if (run.painted < 0) {
                cleanUp();
                return 1;
            }
            times[which].append(run.painted);
            firstFrames[which].append(run.firstFrame);
            std::printf("# round %d %s %.1f ms, first frame %.1f ms\n", round + 1, names[which], run.painted,
                        run.firstFrame);
        }
    }
    cleanUp();
    const double heatfuel = median(times[0]);
    const double bare = median(times[1]);
    const double oneLine = median(times[2]);
    std::printf(
        "startup: heatfuel %.1f ms, bare window %.1f ms, ratio %.2f (medians of %d runs, platform %s)\n",
        heatfuel, bare, heatfuel / bare, rounds, platform.c_str());
    std::printf("startup: the bare window with one line of text %.1f ms, heatfuel / that %.2f\n", oneLine,
                heatfuel / oneLine);
    const double firstFrame = median(firstFrames[0]);
    std::printf("startup: heatfuel's first frame (the splash) %.1f ms, ratio %.2f to the bare window\n",
                firstFrame, firstFrame / median(firstFrames[1]));
    return 0;
}
