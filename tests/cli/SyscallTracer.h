#pragma once
// A program run under ptrace, stopped at each system call: to see in which order it
// writes, syncs and renames, and to send it a signal at an exact point of its work.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

class TSyscallTracer {
 public:
  // A system call on entry: its number and arguments.
  struct TCall {
    long Number;
    std::array<unsigned long long, 6> Args;
  };

  // Starts the program (argv[0] is its path) with standard input, output and error
  // on /dev/null, stopped before it runs.
  explicit TSyscallTracer(const std::vector<std::string>& argv) {
    Pid = fork();
    if (Pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) dup2(null, fd);
      // A sanitizer's leak check at the end traces the program itself, which a traced
      // program cannot allow.
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      raise(SIGSTOP);
      execv(args[0], args.data());
      _exit(127);
    }
    int status = 0;
    waitpid(Pid, &status, 0);
    ptrace(PTRACE_SETOPTIONS, Pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
  }
  ~TSyscallTracer() {
    if (!ended_) {
      kill(Pid, SIGKILL);
      Wait();
    }
  }

  // Runs to the next system call's entry; nothing once the program has ended.
  std::optional<TCall> NextCall() {
    int signal = 0;
    for (;;) {
      ptrace(PTRACE_SYSCALL, Pid, nullptr, signal);
      signal = 0;
      if (waitpid(Pid, &status_, 0) != Pid || !WIFSTOPPED(status_)) {
        ended_ = true;
        return std::nullopt;
      }
      const int stop = WSTOPSIG(status_);
      if (stop == (SIGTRAP | 0x80)) {
        __ptrace_syscall_info info {};
        ptrace(PTRACE_GET_SYSCALL_INFO, Pid, sizeof info, &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
          TCall call{static_cast<long>(info.entry.nr), {}};
          for (int i = 0; i < 6; ++i) call.Args[i] = info.entry.args[i];
          return call;
        }
      } else if (stop != SIGTRAP) {
        signal = stop;  // the program's own signals go on to it
      }
    }
  }

  // Where a descriptor of the program leads ("/dir/#123 (deleted)" for an unnamed file).
  std::string DescriptorPath(unsigned long long fd) const {
    char path[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(Pid) + "/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length < 0 ? std::string() : std::string(path, static_cast<std::size_t>(length));
  }

  // A zero-terminated text in the program's memory.
  std::string TextAt(unsigned long long address) const {
    const int mem = open(("/proc/" + std::to_string(Pid) + "/mem").c_str(), O_RDONLY);
    char text[PATH_MAX] = {};
    const ssize_t got = pread(mem, text, sizeof text - 1, static_cast<off_t>(address));
    close(mem);
    return got > 0 ? std::string(text) : std::string();
  }

  // Sends the signal and lets the program go on untraced.
  void SignalAndRelease(int signal) {
    kill(Pid, signal);
    ptrace(PTRACE_DETACH, Pid, nullptr, 0);
  }

  // Waits for the end; the wait status.
  int Wait() {
    if (!ended_) {
      waitpid(Pid, &status_, 0);
      ended_ = true;
    }
    return status_;
  }

  pid_t Pid = -1;

 private:
  bool ended_ = false;
  int status_ = 0;
};
