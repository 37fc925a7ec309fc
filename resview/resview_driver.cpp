// The resview driver: one file or several, directories walked, where each picture goes, and how
// failures end up in the exit status while the other inputs still render. Several inputs are drawn
// on a few threads; their lines come out in input order all the same.
#include "resview_driver.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "path_text.h"
#include "picture_scaling.h"
#include "png_output.h"
#include "resource_renderer.h"
#include "resview_options.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsageLine =
    "Usage: resview INPUT... [-o OUTPUT] [--size N | --width W --height H] [--background COLOUR]\n";

constexpr const char* kHelp =
    "Draws compiled resources and vector documents into RGBA PNG pictures, as a device draws them.\n"
    "  INPUT                 a file, or a directory whose files of these kinds are drawn\n"
    "                        (sub-folders too):\n"
    "                        .svd, .asvd  packages, read as a device reads them\n"
    "                        .svg, .xml   SVG documents, vector drawables and animated vectors,\n"
    "                                     compiled in memory as svdconv writes them\n"
    "                        .qim         images, decoded into their exact pixels\n"
    "  -o OUTPUT             one file input: the PNG to write (default: the input's path with the\n"
    "                        extension .png), or an existing directory to write it into;\n"
    "                        several inputs or a directory: the directory (created if missing) that\n"
    "                        receives NAME.png for each, keeping a directory input's sub-folders.\n"
    "                        Without -o, each picture is written beside its input.\n"
    "  --size N              the larger side N pixels, keeping the aspect ratio\n"
    "  --width W --height H  exactly W x H pixels\n"
    "                        (default: the document's own size; a .qim image keeps its pixel size)\n"
    "  --background COLOUR   lays the picture over COLOUR: a name, #rgb, #rgba, #rrggbb, #rrggbbaa or\n"
    "                        rgb(r, g, b) (default: transparent)\n"
    "  -h, --help            prints this text\n"
    "Exit status: 0 when every picture was written, 1 when an input failed (the others are still\n"
    "drawn), 2 on a usage error.\n";

std::string pngPathOf(const fs::path& path) {
    std::string png;
    withExtension(path.string(), ".png", png);
    return png;
}

// One line on standard error: the file and why it failed.
struct Failure {
    std::string file;
    std::string reason;
};

// One step of a run, in the order its line (if any) is printed: an input to draw into `target`,
// or a failure known before drawing (`input` empty).
struct Job {
    std::string input;
    std::string target;
    bool listed = false;
    std::optional<Failure> failure;
};

class ResviewRun {
public:
    ResviewRun(const ResviewOptions& options, std::ostream& errors) : options_(options), errors_(errors) {}

    int run() {
        std::error_code error;
        const std::vector<std::string>& inputs = options_.inputs;
        if (inputs.size() == 1 && !fs::is_directory(inputs.front(), error)) {
            ResourceRenderer renderer;
            print(renderFile(renderer, {inputs.front(), singleTarget(inputs.front()), false, {}}));
            return status_;
        }
        if (!options_.output.empty()) {
            fs::create_directories(options_.output, error);
            if (error || !fs::is_directory(options_.output, error)) {
                print(Failure{options_.output,
                              "cannot create the directory: " + reasonOf(error, std::errc::not_a_directory)});
                return status_;
            }
        }
        for (const std::string& input : inputs) {
            if (fs::is_directory(input, error)) {
                listDirectory(input);
            } else {
                const fs::path beside = input;
                jobs_.push_back({input,
                                 pngPathOf(options_.output.empty() ? beside : options_.output / beside.filename()),
                                 false,
                                 {}});
            }
        }
        renderJobs();
        return status_;
    }

private:
    // The picture of the only input: -o names it, or an existing directory receives it.
    std::string singleTarget(const std::string& input) const {
        const std::string& output = options_.output;
        if (output.empty()) {
            return pngPathOf(input);
        }
        std::error_code error;
        if (fs::is_directory(output, error)) {
            return pngPathOf(fs::path(output) / fs::path(input).filename());
        }
        return output;
    }

    // A job for every file of a known kind below `directory`, in name order so that runs are
    // repeatable.
    void listDirectory(const fs::path& directory) {
        std::vector<fs::path> files;
        std::error_code error;
        for (fs::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->is_regular_file(error) && isRenderableExtension(extensionOf(entry->path().native()))) {
                files.push_back(entry->path());
            }
        }
        if (error) {
            jobs_.push_back(
                {{}, {}, false, Failure{directory.string(), "cannot list the directory: " + error.message()}});
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const fs::path target =
                options_.output.empty() ? file : options_.output / file.lexically_relative(directory);
            jobs_.push_back({file.string(), pngPathOf(target), true, {}});
        }
    }

    // Draws the jobs on a few threads, each with a renderer of its own; lines are printed in job
    // order, as soon as every job before them is done.
    void renderJobs() {
        outcomes_.resize(jobs_.size());
        done_.assign(jobs_.size(), false);
        const size_t threads =
            std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), std::max<size_t>(1, jobs_.size()));
        std::vector<std::thread> pool;
        for (size_t i = 1; i < threads; ++i) {
            pool.emplace_back([this] { work(); });
        }
        work();
        for (std::thread& thread : pool) {
            thread.join();
        }
    }

    void work() {
        ResourceRenderer renderer;
        for (size_t index = nextJob_++; index < jobs_.size(); index = nextJob_++) {
            const Job& job = jobs_[index];
            std::optional<Failure> outcome = job.input.empty() ? job.failure : renderFile(renderer, job);
            const std::lock_guard<std::mutex> lock(printing_);
            outcomes_[index] = std::move(outcome);
            done_[index] = true;
            for (; nextPrinted_ < jobs_.size() && done_[nextPrinted_]; ++nextPrinted_) {
                print(outcomes_[nextPrinted_]);
                outcomes_[nextPrinted_].reset();
            }
        }
    }

    std::optional<Failure> renderFile(ResourceRenderer& renderer, const Job& job) const {
        const std::string& input = job.input;
        const std::string& target = job.target;
        std::error_code error;
        if (!fs::exists(input, error)) {
            return Failure{input, "no such file or directory"};
        }
        if (fs::equivalent(input, target, error)) {
            return Failure{input, "the picture would overwrite the input; name another output with -o"};
        }
        RenderResult result = renderer.render(input, options_.size, job.listed);
        if (result.status == RenderResult::PassedOver) {
            return std::nullopt;
        }
        if (result.status == RenderResult::Failed) {
            return Failure{input, result.reason};
        }
        if (options_.background) {
            layOverBackground(result.picture, *options_.background);
        }
        const fs::path folder = fs::path(target).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            fs::create_directories(folder, error);
            if (error) {
                return Failure{target, "cannot create the directory: " + error.message()};
            }
        }
        if (std::optional<std::string> failure = writePng(target, result.picture)) {
            return Failure{target, std::move(*failure)};
        }
        return std::nullopt;
    }

    static std::string reasonOf(const std::error_code& error, std::errc otherwise) {
        return error ? error.message() : std::make_error_code(otherwise).message();
    }

    void print(const std::optional<Failure>& failure) {
        if (failure) {
            errors_ << "resview: " << failure->file << ": " << failure->reason << '\n';
            status_ = kResviewFailed;
        }
    }

    const ResviewOptions& options_;
    std::ostream& errors_;
    int status_ = kResviewSuccess;
    std::vector<Job> jobs_;
    std::atomic<size_t> nextJob_{0};
    std::mutex printing_;  // guards what follows, errors_ and status_ while the jobs run
    std::vector<std::optional<Failure>> outcomes_;
    std::vector<bool> done_;
    size_t nextPrinted_ = 0;
};

}  // namespace

int runResview(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    const ParsedArguments parsed = parseResviewArguments(argc, argv);
    if (!parsed.error.empty()) {
        errors << "resview: " << parsed.error << '\n' << kUsageLine << "Try 'resview --help' for more.\n";
        return kResviewUsageError;
    }
    if (parsed.options.help) {
        out << kUsageLine << kHelp;
        return kResviewSuccess;
    }
    return ResviewRun(parsed.options, errors).run();
}
