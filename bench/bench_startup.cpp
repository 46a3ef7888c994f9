// Start-up time, from just before the exec of startup_probe to its first
// paint of the main window, and the resident memory then; next to two
// baselines in the same run: the same probe with an empty widget (the
// toolkit's own start-up) and /bin/true (the exec alone). Each is run
// several times, in turn.
//   bench_startup [--runs N]
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stats.h"

extern char **environ;

namespace {

struct Run {
    double ms = 0;
    double rssKiB = 0;
};

// Runs argv[0] with `args`; the time to its "painted=" line, or to its exit
// when it prints none.
Run timeRun(const std::string &program, const std::vector<std::string> &args) {
    std::array<int, 2> out{};
    if (::pipe(out.data()) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> pointers;
    for (auto &arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    const double start = bench::monotonicSeconds();
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ) != 0) {
        std::perror(program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    std::array<char, 256> chunk;
    for (ssize_t got; (got = ::read(out[0], chunk.data(), chunk.size())) > 0;)
        output.append(chunk.data(), std::size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double end = bench::monotonicSeconds();

    Run run{(end - start) * 1e3, 0};
    double painted = 0;
    std::size_t rss = 0;
    if (std::sscanf(output.c_str(), "painted=%lf rss_kib=%zu", &painted, &rss) == 2)
        run = {(painted - start) * 1e3, double(rss)};
    return run;
}

}  // namespace

int main(int argc, char **argv) {
    const int runs = argc > 2 && std::string(argv[1]) == "--runs" ? std::atoi(argv[2]) : 20;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string probe = STARTUP_PROBE_PATH;

    std::vector<double> window, empty, exec, windowRss, emptyRss;
    for (int i = 0; i < runs; ++i) {
        const Run w = timeRun(probe, {});
        const Run e = timeRun(probe, {"--empty"});
        const Run t = timeRun("/bin/true", {});
        window.push_back(w.ms);
        windowRss.push_back(w.rssKiB / 1024);
        empty.push_back(e.ms);
        emptyRss.push_back(e.rssKiB / 1024);
        exec.push_back(t.ms);
    }
    const auto row = [](const char *name, const std::vector<double> &ms, const std::vector<double> *rss) {
        const bench::Summary s = bench::summarize(ms);
        std::printf("| %s | %.1f | %.1f | %.1f |", name, s.median, s.mean, s.max);
        if (rss) std::printf(" %.1f |\n", bench::summarize(*rss).median);
        else std::printf(" |\n");
    };
    std::printf("platform %s, %d runs each\n\n", std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("| program | median ms | mean ms | max ms | RSS MiB (median) |\n|---|---:|---:|---:|---:|\n");
    row("main window to first paint", window, &windowRss);
    row("empty QWidget to first paint", empty, &emptyRss);
    row("/bin/true to exit", exec, nullptr);
    const double median = bench::summarize(window).median;
    std::printf("\nwindow / goal (300 ms) = %.3f; window / empty widget = %.2f; "
                "RSS / goal (60 MB) = %.3f\n",
                median / 300, median / bench::summarize(empty).median,
                bench::summarize(windowRss).median / 60);
    return 0;
}
