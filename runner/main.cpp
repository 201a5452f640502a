/*
 * Turns the command line into a list of deferred steps and runs them in order on one Runner.
 * Parsing only records the steps, so a usage error is reported before a plug-in is loaded or the
 * scene is touched. After that come the thread limit, the prompt listener, the modules and the
 * steps, and the teardown takes them back in a fixed order. The first step that throws ends the
 * run, and its status becomes the exit status of the process.
 */
#include <unistd.h>

#include <tbb/global_control.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Modules.h"
#include "runner/Cancel.h"
#include "runner/Keys.h"
#include "runner/Runner.h"
#include "runner/StepError.h"
#include "runner/Terminal.h"

namespace {

using runner::Runner;
using Step = std::function<void(Runner&)>;

std::filesystem::path programFolder(const char* argv0) {
    // The link gives the real executable even when argv[0] is a bare name found through PATH;
    // argv[0], taken against the working directory, is only the fallback. The plug-ins are loaded
    // from this folder.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::absolute(argv0) : self).parent_path();
}

// Each step is kept in command-line order and carried out after parsing.
void addStep(CLI::App& app, std::vector<Step>& steps, const char* name, const char* help,
             void (Runner::*fn)(const std::string&)) {
    // trigger_on_parse runs the callback at each occurrence instead of after the whole line, which
    // keeps the order between different options: --set a=1 --evaluate --set a=2 gives three steps
    // in that order. One value per occurrence keeps an option from swallowing the arguments after
    // it. The callback refers to the caller's steps, which must outlive the parse, while each step
    // holds its own copy of the value.
    app.add_option_function<std::vector<std::string>>(
           name,
           [&steps, fn](const std::vector<std::string>& values) {
               for (const auto& v : values)
                   steps.push_back([fn, v](Runner& r) { (r.*fn)(v); });
           },
           help)
        ->trigger_on_parse()
        ->allow_extra_args(false)
        ->expected(1);
}

void addFlag(CLI::App& app, std::vector<Step>& steps, const char* name, const char* help,
             const Step& fn) {
    app.add_flag_callback(
           name, [&steps, fn] { steps.push_back(fn); }, help)
        ->trigger_on_parse();
}

// A bound for --threads that no machine reaches, so that a typing slip is caught.
constexpr int kMostThreads = 4096;

// What runs without arguments: a box shattered into Voronoi pieces around 200 irregular
// points, written to pieces.obj. Each step is an argument a newcomer can change.
const std::vector<std::string> kDefaultSteps = {
    "--box",     "100,100,100",     "--modify",   "KalvexShatter",
    "--set",     "fragment_type=1", "--set",      "voronoi_irr_num=200",
    "--set",     "fragment_go=1",   "--evaluate", "--out",
    "pieces.obj"};

int runSteps(int argc, char** argv) {
    std::vector<std::string> defaults;
    std::vector<char*> defaultArgv;
    if (argc == 1) {
        defaults = kDefaultSteps;
        defaultArgv.push_back(argv[0]);
        // The pointers lead into the strings of defaults, so that vector must not change from here
        // until parsing is done. argv[0] is kept in front because the program name and the plug-in
        // folder are still taken from it.
        for (auto& a : defaults)
            defaultArgv.push_back(a.data());
        argc = static_cast<int>(defaultArgv.size());
        argv = defaultArgv.data();
        std::string line;
        for (const auto& a : defaults)
            line += " " + a;
        std::printf("No steps given; running:\n  kalvex-host%s\n", line.c_str());
        std::fflush(stdout);
    }
    std::vector<Step> steps;
    std::string program = std::filesystem::path(argv[0]).filename().string();
    CLI::App app{"kalvex-host: carries out scene steps through the plug-ins", program};
    // Without a name this removes the parser's built-in help, which frees --help to be registered
    // below as an ordinary step that runs after the modules have loaded.
    app.set_help_flag();
    addStep(app, steps, "--load", "mesh node from FILE.obj", &Runner::Load);
    addStep(app, steps, "--box", "box node W,L,H", &Runner::Box);
    addFlag(app, steps, "--select-faces", "select all faces", [](Runner& r) { r.SelectFaces(); });
    addStep(app, steps, "--create", "create CLASS", &Runner::Create);
    addStep(app, steps, "--modify", "apply modifier CLASS", &Runner::Modify);
    addStep(app, steps, "--set", "NAME=VALUE", &Runner::Set);
    addStep(app, steps, "--press", "NAME or ID", &Runner::Press);
    addStep(app, steps, "--gizmo", "LEVEL[:move|rotate|scale=x,y,z]", &Runner::Gizmo);
    addFlag(app, steps, "--list", "list parameters", [](Runner& r) { r.List(); });
    addFlag(app, steps, "--evaluate", "evaluate", [](Runner& r) { r.Evaluate(); });
    addStep(app, steps, "--out", "FILE.obj", &Runner::Out);
    addStep(app, steps, "--viewport", "FILE.obj", &Runner::Viewport);
    addFlag(app, steps, "--help", "help", [program](Runner& r) { r.Help(program); });
    // 0 means that the option was not given and no limit is set; a typed 0 is refused by the range
    // check.
    int threads = 0;
    app.add_option("--threads", threads, "most threads the plug-ins may use")
        ->check(CLI::Range(1, kMostThreads));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (--help lists the steps)\n", program.c_str(), e.what());
        return runner::kExitUsage;
    }
    // --threads is a setting and adds no step, so a line that holds nothing else ends here too.
    if (steps.empty()) {
        std::fprintf(stderr, "%s: no steps given (--help lists them)\n", program.c_str());
        return runner::kExitUsage;
    }

    // The limit holds for every task arena of the process, those the modules make included; it
    // is set before they load.
    std::unique_ptr<tbb::global_control> threadLimit;
    if (threads > 0)
        threadLimit = std::make_unique<tbb::global_control>(
            tbb::global_control::max_allowed_parallelism, static_cast<size_t>(threads));
    runner::PromptLine prompt;
    // The listener refers to the local prompt, so it is taken away again below before prompt goes
    // out of scope.
    HostApp::Get().SetPromptListener([&prompt](const std::wstring& s) { prompt.Show(s); });
    runner::TerminalKeys keys;
    std::vector<std::string> problems;
    ModuleLoader::Get().LoadFolder(programFolder(argv[0]).string(), &problems);
    prompt.Finish();
    // Load problems are only warnings: the run goes on with the modules that did load.
    for (const auto& p : problems)
        std::fprintf(stderr, "%s: warning: %s\n", program.c_str(), p.c_str());

    int status = 0;
    {
        // The inner scope ends the Runner, which holds raw pointers to scene nodes, before the
        // scene is reset.
        Runner runner;
        try {
            // A cancel that comes between steps stops the next one; one that comes after the
            // last has nothing left to stop.
            for (auto& step : steps) {
                runner::ThrowIfCancelled();
                step(runner);
            }
        } catch (const runner::StepError& e) {
            // StepError is itself a std::exception, so its handler stands first; otherwise its own
            // status would be lost. Finish ends an open prompt line, so that the message starts on
            // a line of its own.
            prompt.Finish();
            std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
            status = e.Status();
        } catch (const std::exception& e) {
            prompt.Finish();
            std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
            status = runner::kExitFailed;
        }
    }
    prompt.Finish();
    HostApp::Get().SetPromptListener(nullptr);
    // The scene goes before the modules, because objects made by a plug-in need its code for their
    // destruction.
    HostApp::Get().ResetScene();
    ModuleLoader::Get().UnloadAll();
    std::fflush(stdout);
    return status;
}

}  // namespace

// Whatever escapes the steps (memory running out, say) still ends in one line and a status.
int main(int argc, char** argv) {
    try {
        return runSteps(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvex-host: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "kalvex-host: unexpected failure\n");
    }
    return runner::kExitFailed;
}
