#pragma once
// Runs the aerovelt executable as a user would, for tests of its modes.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct RunResult {
    int exit_code;
    std::string output;  // standard output and standard error together
};

/// Runs `aerovelt ARGS` (after `prefix`, e.g. environment settings) and collects its output.
inline RunResult run_aerovelt(const std::string& args, const std::string& prefix = "") {
    const std::string command = prefix + std::string(AEROVELT_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace test_support
