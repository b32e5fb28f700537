/*
 * Lets a test run another program to its end and inspect its exit code and output. RunProcess
 * builds the argument and environment arrays, spawns the child with its output on two pipes,
 * drains both, and then collects the exit status. A program that cannot be started gives a default
 * result, with exit code -1 and no output.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace engine::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;    // stdout
    std::string err;    // stderr
};

// Runs a program (no shell) with extra VAR=value entries added to this environment and
// waits for it, capturing both output streams.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& extraEnv = {}) {
    // The extra entries come before the inherited ones, so a lookup that takes the first match, as
    // getenv in glibc does, finds the override.
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> env;
    // Pointers are taken once the strings are all in place, since a growing vector would move
    // them. The same holds for argv below.
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    ProcessResult result;
    // Close-on-exec drops the child's copies of the original pipe ends; the duplicates on stdout
    // and stderr do not carry the flag and survive.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = 0;
    // The program is taken as a path, with no search through PATH. Failure comes back as the
    // return value, not through errno.
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must let go of the write ends, or its reads would never see the end of the
    // streams.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    // Read both streams as data comes, so neither pipe fills up and blocks the child.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            // A hang-up can arrive without readable data, and the read that follows then returns 0
            // and ends that stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, std::size_t(n));
            } else {
                // poll skips negative descriptors; the pipe itself is closed after the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal keeps the -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace engine::test
