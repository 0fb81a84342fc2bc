// Programs a bench starts and ends: each in a process group of its own, so
// that ending it ends whatever it started too.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace bench {

// Starts `args` (the program and its arguments); the process's id.
inline pid_t Launch(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setpgid(0, 0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Ends the process group of `pid`: SIGTERM, after 2 s SIGKILL.
inline void End(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace bench
