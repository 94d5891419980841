#pragma once
// Runs a program with an argument vector, never through a shell: every argument reaches the
// program as it is, whatever it holds.

#include <chrono>
#include <string>
#include <vector>

struct ProcessResult {
  bool started = false;  // false when the program could not be started
  int exitCode = -1;     // -1 when it was killed or did not end by itself
  std::string output;    // standard output and standard error, in the order written
};

// Runs argv[0] (looked up on PATH) with standard input closed; a program still running after
// `timeout` is killed.
ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);
