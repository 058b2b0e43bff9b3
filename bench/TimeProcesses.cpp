// time-processes RUNS COMMAND_A... [-- COMMAND_B...]: starts each command RUNS times as a whole
// process, after one run of each that is not counted, in pairs of one A and one B whose order is
// drawn at random for each pair, so that neither always runs right after the other, and a drift of
// the machine's speed reaches both alike. Prints for each command the median, least and largest
// wall time, user and system CPU time apart, minor page faults and peak memory; then, pair by
// pair, the ratios A/B of wall and CPU time: their median and their worst quarter (the ratio
// three quarters of the pairs stay below). SEED (default 1) seeds the order. The commands'
// output is thrown away.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Sample {
    double wall = 0;
    double user = 0;
    double system = 0;
    double peakMiB = 0;
    double minorFaults = 0;
    int status = 0;

    double Cpu() const { return user + system; }
};

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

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
    sample.user = Seconds(usage.ru_utime);
    sample.system = Seconds(usage.ru_stime);
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    sample.minorFaults = static_cast<double>(usage.ru_minflt);
    sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return sample;
}

// The value a share of the sorted values stays at or below: 0.5 the median.
double Quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::vector<double> Each(const std::vector<Sample>& samples, const std::function<double(const Sample&)>& value)
{
    std::vector<double> out;
    for (const Sample& s : samples)
        out.push_back(value(s));
    return out;
}

void Print(const char* name, const std::vector<Sample>& samples)
{
    const auto line = [&](const char* what, const std::function<double(const Sample&)>& value) {
        const std::vector<double> values = Each(samples, value);
        std::printf(" %s %.1f (%.1f .. %.1f)", what, Quantile(values, 0.5), Quantile(values, 0), Quantile(values, 1));
    };
    std::printf("%s ms:", name);
    line("wall", [](const Sample& s) { return s.wall * 1e3; });
    line("user", [](const Sample& s) { return s.user * 1e3; });
    line("system", [](const Sample& s) { return s.system * 1e3; });
    std::printf("  faults %.0f  peak MiB %.1f", Quantile(Each(samples, [](const Sample& s) { return s.minorFaults; }), 0.5),
                Quantile(Each(samples, [](const Sample& s) { return s.peakMiB; }), 0.5));
    const bool failed = std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.status != 0; });
    std::printf("%s\n", failed ? "  (some runs failed)" : "");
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
    const char* seed = std::getenv("SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 1u);
    Run(a);
    if (paired)
        Run(b);
    std::vector<Sample> as, bs;
    for (int i = 0; i < runs; ++i) {
        if (paired && random() % 2) {
            bs.push_back(Run(b));
            as.push_back(Run(a));
        } else {
            as.push_back(Run(a));
            if (paired)
                bs.push_back(Run(b));
        }
    }
    Print("A", as);
    if (!paired)
        return 0;
    Print("B", bs);
    std::vector<double> wall, cpu;
    for (size_t i = 0; i < as.size(); ++i) {
        wall.push_back(as[i].wall / bs[i].wall);
        cpu.push_back(bs[i].Cpu() > 0 ? as[i].Cpu() / bs[i].Cpu() : 0);
    }
    std::printf("A/B of pairs: wall median %.3f worst quarter %.3f, cpu median %.3f worst quarter %.3f\n",
                Quantile(wall, 0.5), Quantile(wall, 0.75), Quantile(cpu, 0.5), Quantile(cpu, 0.75));
    return 0;
}
