/* Runs a command and prints its wall time and its processor time (user and system) in seconds and
 * its peak resident memory in KiB, as "WALL CPU KIB" on standard error, without the start-up of a
 * shell or of time(1) in the figure. On a shared machine the processor time is the steadier one:
 * waiting for a core counts in the wall time only.
 *
 *   bench_measure OUTPUT_FILE COMMAND [ARGUMENTS...]     (the command's standard output goes to
 *                                                         OUTPUT_FILE, e.g. /dev/null)
 */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: bench_measure OUTPUT_FILE COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) {
            perror(argv[1]);
            _exit(127);
        }
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        perror("bench_measure");
        return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    fprintf(stderr, "%.6f %.6f %ld\n",
            (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9, cpu, usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
