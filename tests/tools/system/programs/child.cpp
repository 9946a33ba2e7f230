// The program that the process tests start. Its arguments are pairs of an action and a value.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

void await(const std::string& file)
{
    for (int round = 0; round < 12'000 && !std::filesystem::exists(file); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

/// The file appears whole or not at all.
void record(const std::string& file, char** words)
{
    std::ofstream stream("partial", std::ios::binary);
    for (; *words; ++words) stream << '[' << *words << ']';
    stream.close();
    std::filesystem::rename("partial", file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) record("started", argv + 1);
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string action = argv[index];
        const std::string value = argv[index + 1];
        if (action == "out") std::fputs(value.c_str(), stdout);
        if (action == "err") std::fputs(value.c_str(), stderr);
        if (action == "flood") std::fputs(std::string(std::stoi(value), 'x').c_str(), stderr);
        if (action == "await") await(value);
        if (action == "record") record(value, argv + index + 2);
        if (action == "exit") return std::stoi(value);
        std::fflush(nullptr);
    }
}
