/* The floor for the batch tool: a plain C loop that formats as many report lines as the tool
 * writes, one %.15g figure each, padded to the tool's report size, and puts them into a file the
 * way the tool does (a temporary file beside it, synced, renamed over the report); then writes as
 * many bytes of results as the tool prints, in as many lines, on standard output. The results
 * repeat the figures of the report, so they are copied, not formatted again. What the tool does
 * beyond this is the price of the engine.
 *
 *   bench_bareloop REPORT_LINES REPORT_BYTES REPORT_PATH RESULT_LINES RESULT_BYTES
 */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { BLOCK = 64 * 1024 };

static char block[BLOCK + 4096];
static size_t used;

static int flush_to(int fd)
{
    size_t done = 0;
    while (done < used) {
        const ssize_t n = write(fd, block + done, used - done);
        if (n < 0)
            return -1;
        done += (size_t)n;
    }
    used = 0;
    return 0;
}

/* `lines` lines of `bytes` bytes in all, each ended by CR LF: a figure formatted and padded with
 * blanks, or with `format` 0 a copied figure. */
static int lines_to(int fd, long long lines, long long bytes, int format)
{
    static const char copied[] = "1234.56789012345";
    for (long long i = 0; i < lines; ++i) {
        long long length = bytes / lines + (i < bytes % lines ? 1 : 0);
        int figure = (int)sizeof copied - 1;
        if (format)
            figure = snprintf(block + used, 64, "%.15g", (double)(i + 1) * 1.23456789012345);
        else
            memcpy(block + used, copied, sizeof copied - 1);
        long long pad = length - figure - 2;
        used += (size_t)figure;
        for (; pad > 0; --pad) {
            block[used++] = ' ';
            if (used >= BLOCK && flush_to(fd) != 0)
                return -1;
        }
        block[used++] = '\r';
        block[used++] = '\n';
        if (used >= BLOCK && flush_to(fd) != 0)
            return -1;
    }
    return flush_to(fd);
}

int main(int argc, char **argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: bench_bareloop REPORT_LINES REPORT_BYTES REPORT_PATH RESULT_LINES RESULT_BYTES\n");
        return 2;
    }
    const long long reportLines = atoll(argv[1]), reportBytes = atoll(argv[2]);
    const long long resultLines = atoll(argv[4]), resultBytes = atoll(argv[5]);
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", argv[3]);
    const int fd = mkstemp(temporary);
    if (fd < 0 || lines_to(fd, reportLines, reportBytes, 1) != 0 || fdatasync(fd) != 0 || close(fd) != 0 ||
        rename(temporary, argv[3]) != 0) {
        perror("bench_bareloop");
        return 1;
    }
    if (lines_to(STDOUT_FILENO, resultLines, resultBytes, 0) != 0) {
        perror("bench_bareloop");
        return 1;
    }
    return 0;
}
