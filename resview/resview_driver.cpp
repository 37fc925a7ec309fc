// The resview driver: one file or several, directories walked, where each picture goes, and how
// failures end up in the exit status while the other inputs still render. Several inputs are drawn
// on a few threads; their lines come out in input order all the same.
#include "resview_driver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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
#include "webp_output.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsageLine =
    "Usage: resview INPUT... [-o OUTPUT] [--size N | --width W --height H]\n"
    "               [--background C] [--time MS | --frames N [--duration MS]]\n"
    "       resview INPUT -o NAME.webp [--fps N] [--duration MS] [size options]\n";

constexpr const char* kHelp =
    "Draws resources into RGBA PNG pictures, as a device draws them.\n"
    "  INPUT         a file or a directory (sub-folders too) of .svd/.asvd packages,\n"
    "                .svg/.xml documents (compiled as svdconv does), .qim images\n"
    "  -o OUTPUT     one input: the PNG, or a directory to write it into; several\n"
    "                inputs or a directory: the directory receiving NAME.png for\n"
    "                each, keeping sub-folders (default: each beside its input)\n"
    "  --size N      the larger side N pixels, keeping the aspect ratio\n"
    "  --width W --height H  exactly W x H pixels (default: the document's own\n"
    "                size; .qim images keep their pixels)\n"
    "  --background C  over colour C: a name, #rgb, #rgba, #rrggbb, #rrggbbaa or\n"
    "                rgb(r, g, b) (default: transparent)\n"
    "Animated vectors (other inputs are drawn once):\n"
    "  --time MS     as it is MS milliseconds after the start (default: before it)\n"
    "  --frames N    N frames from start to end, side by side in one film-strip PNG\n"
    "  -o NAME.webp  an animated WebP (lossless, looping) of one input\n"
    "  --fps N       WebP frames per second, 1 to 60 (default: 30)\n"
    "  --duration MS the span the frames cover instead of the run (a run repeating\n"
    "                forever: its first cycle, with a note, unless given)\n"
    "  -h, --help    this text; --version: the version\n"
    "Exit status: 0 all drawn, 1 an input failed (the rest are drawn), 2 usage error.\n";

// The picture path that withExtension makes from `path` with ".png"; for a listed file `path` is
// already its place below -o, so sub-folders are kept.
std::string pngPathOf(const fs::path& path) {
    std::string png;
    withExtension(path.string(), ".png", png);
    return png;
}

// One line on standard error: the file and why it failed, or a note on a picture that was written.
struct Report {
    std::string file;
    std::string text;
    // A note is printed with "note: " and leaves the exit status alone; any other report sets it
    // to failed.
    bool note = false;
};

// One step of a run, in the order its line (if any) is printed: an input to draw into `target`,
// or a failure known before drawing (`input` empty).
struct Job {
    std::string input;
    std::string target;
    bool listed = false;
    // Set only on jobs whose `input` is empty; work prints it as it stands instead of rendering.
    std::optional<Report> failure;
};

class ResviewRun {
public:
    // Only references are kept, so the options and the stream must outlive the run.
    ResviewRun(const ResviewOptions& options, std::ostream& errors) : options_(options), errors_(errors) {}

    int run() {
        std::error_code error;
        const std::vector<std::string>& inputs = options_.inputs;
        // One plain input is drawn on the calling thread, and -o may name its picture. A missing
        // input also takes this path, because is_directory is false for it, and renderFile then
        // reports it.
        if (inputs.size() == 1 && !fs::is_directory(inputs.front(), error)) {
            ResourceRenderer renderer;
            print(renderFile(renderer, {inputs.front(), singleTarget(inputs.front()), false, {}}));
            return status_;
        }
        if (!options_.output.empty()) {
            fs::create_directories(options_.output, error);
            // create_directories can fail on a path that exists but is no directory without
            // setting `error`, so reasonOf falls back to the message of not_a_directory.
            if (error || !fs::is_directory(options_.output, error)) {
                print(Report{options_.output,
                             "cannot create the directory: " + reasonOf(error, std::errc::not_a_directory)});
                return status_;
            }
        }
        // Jobs follow the command-line order, and each directory adds its files together in name
        // order.
        for (const std::string& input : inputs) {
            if (fs::is_directory(input, error)) {
                listDirectory(input);
            } else {
                const fs::path beside = input;
                // A plain file among several goes beside its input or, with -o, straight into that
                // directory by its file name alone.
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
        // An error ends the walk; its failure job comes before the files found so far, which are
        // still drawn.
        if (error) {
            jobs_.push_back(
                {{}, {}, false, Report{directory.string(), "cannot list the directory: " + error.message()}});
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // For example, directory "res", file "res/icons/a.svd" and -o "out" give the target
            // "out/icons/a.png".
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
        // Hardware threads, but no more than the jobs and at least one: with 8 hardware threads
        // and 3 jobs, 2 pool threads plus the calling thread.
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
        // The atomic post-increment hands each index to exactly one thread; a thread stops at the
        // first index past the end.
        for (size_t index = nextJob_++; index < jobs_.size(); index = nextJob_++) {
            const Job& job = jobs_[index];
            std::optional<Report> outcome = job.input.empty() ? job.failure : renderFile(renderer, job);
            const std::lock_guard<std::mutex> lock(printing_);
            outcomes_[index] = std::move(outcome);
            done_[index] = true;
            // Prints the finished jobs that follow the last printed one. If job 2 of 0–2 ends
            // first, it waits; job 0 then prints 0 and stops at 1, and job 1 prints 1 and 2.
            for (; nextPrinted_ < jobs_.size() && done_[nextPrinted_]; ++nextPrinted_) {
                print(outcomes_[nextPrinted_]);
                // Freed once printed, so reports are not kept until the run ends.
                outcomes_[nextPrinted_].reset();
            }
        }
    }

    std::optional<Report> renderFile(ResourceRenderer& renderer, const Job& job) const {
        const std::string& input = job.input;
        const std::string& target = job.target;
        std::error_code error;
        if (!fs::exists(input, error)) {
            return Report{input, "no such file or directory"};
        }
        // Before drawing, this is true only when the target already exists and is the input
        // itself; a missing target sets `error` and gives false, so drawing goes on.
        if (fs::equivalent(input, target, error)) {
            return Report{input, "the picture would overwrite the input; name another output with -o"};
        }
        const AnimationRequest& animation = options_.animation;
        const bool movie = animation.kind == AnimationRequest::Movie;
        // A movie's frames go to the encoder as they are drawn.
        WebPAnimationWriter writer;
        double lastFrameTime = 0.0;
        // Captures by reference, so it lives only for this call; it lays the background on each
        // frame before encoding and remembers the last frame's time for the final duration.
        const FrameSink addFrame = [&](RgbaPicture& frame, double milliseconds) {
            if (options_.background) {
                layOverBackground(frame, *options_.background);
            }
            lastFrameTime = milliseconds;
            return writer.addFrame(frame, std::llround(milliseconds));
        };
        RenderResult result = renderer.render(input, {options_.size, animation, &addFrame, job.listed});
        // A passed-over file writes nothing and prints nothing.
        if (result.status == RenderResult::PassedOver) {
            return std::nullopt;
        }
        if (result.status == RenderResult::Failed) {
            return Report{input, result.reason};
        }
        // A drawing that does not move still yields a one-frame movie, with its background laid on
        // by addFrame.
        if (movie && !result.picture.rgba.empty()) {
            addFrame(result.picture, 0.0);  // a picture that does not move: a movie of one frame
        } else if (options_.background) {
            layOverBackground(result.picture, *options_.background);
        }
        // An encoder failure while adding frames is reported before anything is written.
        if (!writer.error().empty()) {
            return Report{input, writer.error()};
        }
        const fs::path folder = fs::path(target).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            fs::create_directories(folder, error);
            if (error) {
                return Report{target, "cannot create the directory: " + error.message()};
            }
        }
        // The last frame is shown as long as any other.
        std::optional<std::string> failure =
            movie ? writer.write(target, std::llround(lastFrameTime + 1000.0 / animation.fps))
                  : writePng(target, result.picture);
        if (failure) {
            return Report{target, std::move(*failure)};
        }
        // A note is reported only once the picture has been written.
        if (result.note) {
            return Report{input, *result.note, true};
        }
        return std::nullopt;
    }

    static std::string reasonOf(const std::error_code& error, std::errc otherwise) {
        return error ? error.message() : std::make_error_code(otherwise).message();
    }

    // During jobs it is called only under `printing_`, which also guards `status_`.
    void print(const std::optional<Report>& report) {
        if (!report) {
            return;
        }
        errors_ << "resview: " << report->file << ": " << (report->note ? "note: " : "") << report->text << '\n';
        if (!report->note) {
            status_ = kResviewFailed;
        }
    }

    const ResviewOptions& options_;
    std::ostream& errors_;
    int status_ = kResviewSuccess;
    std::vector<Job> jobs_;
    std::atomic<size_t> nextJob_{0};
    std::mutex printing_;  // guards what follows, errors_ and status_ while the jobs run
    std::vector<std::optional<Report>> outcomes_;
    std::vector<bool> done_;
    // The first job whose line has not yet been printed; lines are printed strictly from here
    // onward.
    size_t nextPrinted_ = 0;
};

}  // namespace

int runResview(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    const ParsedArguments parsed = parseResviewArguments(argc, argv);
    std::string usageError = parsed.error;
    std::error_code error;
    // A movie is checked against a directory input here, so it ends as a usage error with status 2
    // before anything is drawn.
    if (usageError.empty() && parsed.options.animation.kind == AnimationRequest::Movie &&
        fs::is_directory(parsed.options.inputs.front(), error)) {
        usageError = "an animated WebP (-o NAME.webp) is made of one file, not a directory";
    }
    if (!usageError.empty()) {
        errors << "resview: " << usageError << '\n' << kUsageLine << "Try 'resview --help' for more.\n";
        return kResviewUsageError;
    }
    // Help is honoured only once the arguments parse without error; it goes to `out` and the run
    // ends successfully.
    if (parsed.options.help) {
        out << kUsageLine << kHelp;
        return kResviewSuccess;
    }
    return ResviewRun(parsed.options, errors).run();
}
