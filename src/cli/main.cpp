// wobbletrone-render: renders an instrument without a window and exports the sample.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/RenderCommand.h"
#include "files/SafeFile.h"

int main(int argc, char* argv[]) {
  InstallFileSignalHandling();
  // A closed pipe or reader makes a write fail with EPIPE, reported as any other failure.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunRenderCommand(args, std::cout, std::cerr);
}
