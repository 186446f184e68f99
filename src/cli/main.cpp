// wobbletrone-render: renders an instrument without a window and exports the sample.
#include <iostream>
#include <string>
#include <vector>

#include "cli/RenderCommand.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunRenderCommand(args, std::cout, std::cerr);
}
