/*
 * Runs a child program to its end with posix_spawn, collects what it prints through a pipe and
 * takes its CPU time from wait4. A failed pipe or spawn gives back the default result, with `ok`
 * false and no output. The pipe is read to end of file before the child is reaped, so a child that
 * prints a lot can't hang on a full pipe.
 */
#include "measured_run.h"

#include <QElapsedTimer>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double seconds(const timeval& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

} // namespace

MeasuredRun runMeasured(const QString& program, const QStringList& arguments,
                        const QStringList& extraEnvironment) {
    MeasuredRun run;
    std::vector<QByteArray> argStore{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argStore.push_back(argument.toLocal8Bit());
    // These pointers refer to bytes owned by `argStore`, so it has to live, unchanged, until the
    // spawn.
    std::vector<char*> argv;
    for (QByteArray& argument : argStore)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStore;
    for (char** entry = environ; *entry; ++entry)
        envStore.emplace_back(*entry);
    for (const QString& entry : extraEnvironment)
        envStore.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& entry : envStore)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer wall;
    wall.start();
    pid_t pid = 0;
    // posix_spawn doesn't search PATH, so `program` has to be a path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held its own write end, the read below would never reach end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, n);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
