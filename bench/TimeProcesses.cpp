// time-processes RUNS COMMAND_A... [-- COMMAND_B...]: starts each command RUNS times as a whole
// process, after one run of each that is not counted, alternating A B A B so that a drift of the
// machine's speed reaches both alike, and prints for each the median, least and largest wall
// time, CPU time (user + system) and peak memory, and the median of the ratios A/B pair by pair.
// The commands' output is thrown away.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Sample {
    double wall = 0;
    double cpu = 0;
    double peakMiB = 0;
    int status = 0;
};

Sample Run(const std::vector<char*>& command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(command[0], command.data());
        _exit(127);
    }
    Sample sample;
    rusage usage{};
    int status = 0;
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
        sample.status = -1;
        return sample;
    }
    sample.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return sample;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Print(const char* name, const std::vector<Sample>& samples)
{
    std::vector<double> wall, cpu, peak;
    int failed = 0;
    for (const Sample& s : samples) {
        wall.push_back(s.wall * 1e3);
        cpu.push_back(s.cpu * 1e3);
        peak.push_back(s.peakMiB);
        failed += s.status != 0 ? 1 : 0;
    }
    const auto [wallMin, wallMax] = std::minmax_element(wall.begin(), wall.end());
    std::printf("%s  wall ms median %9.1f (%.1f .. %.1f)  cpu ms median %9.1f  peak MiB median %7.1f%s\n", name,
                Median(wall), *wallMin, *wallMax, Median(cpu), Median(peak),
                failed ? "  (some runs failed)" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: time-processes RUNS COMMAND_A... [-- COMMAND_B...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<char*> a, b;
    std::vector<char*>* into = &a;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--" && into == &a)
            into = &b;
        else
            into->push_back(argv[i]);
    }
    a.push_back(nullptr);
    b.push_back(nullptr);
    const bool paired = b.size() > 1;
    Run(a);
    if (paired)
        Run(b);
    std::vector<Sample> as, bs;
    std::vector<double> wallRatios, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        as.push_back(Run(a));
        if (!paired)
            continue;
        bs.push_back(Run(b));
        wallRatios.push_back(as.back().wall / bs.back().wall);
        cpuRatios.push_back(bs.back().cpu > 0 ? as.back().cpu / bs.back().cpu : 0);
    }
    Print("A", as);
    if (paired) {
        Print("B", bs);
        std::printf("A/B  wall median of pairs %.3f  cpu median of pairs %.3f  wall difference of medians %.1f ms\n",
                    Median(wallRatios), Median(cpuRatios),
                    (Median([&] { std::vector<double> v; for (auto& s : as) v.push_back(s.wall); return v; }()) -
                     Median([&] { std::vector<double> v; for (auto& s : bs) v.push_back(s.wall); return v; }())) * 1e3);
    }
    return 0;
}
