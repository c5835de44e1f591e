// Runs a command as a child subreaper: the daemons it starts and leaves behind (the
// accessibility bus and its registry leave the launcher that starts them) are adopted by this
// process, which ends them once the command has ended and reaps every one of them, so that
// none is left to the system's first process.
//   subreaper <program> [arguments...]
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// The processes whose parent this process is.
std::vector<pid_t> Children()
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        std::getline(stat, line);
        // pid (name) state ppid ...: the name may hold blanks and parentheses.
        const std::string::size_type close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 && std::to_string(parent) == self)
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    closedir(proc);
    return children;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s program [arguments...]\n", argv[0]);
        return 2;
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    const pid_t command = fork();
    if (command == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    for (;;) {
        int any = 0;
        const pid_t ended = waitpid(-1, &any, 0);
        if (ended == command) {
            status = any;
            break;
        }
        if (ended < 0)
            break;
    }
    // Whatever is left was adopted: asked to end, then made to, and reaped.
    for (int round = 0; round < 250; ++round) {
        const std::vector<pid_t> left = Children();
        if (left.empty())
            break;
        for (pid_t pid : left)
            kill(pid, round < 100 ? SIGTERM : SIGKILL);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        usleep(20000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
