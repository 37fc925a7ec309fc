// svdconv --depfile: the dependency file build tools read to run a conversion again when a file
// it read has changed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// The file is read in binary, so the depfile's line end is compared exactly as written.
std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Besides the drawable, this references one animator in the tree and one "@android:" animator,
// which has no file here and is not expected in the depfile.
const char kAnimatedVector[] = R"(<animated-vector xmlns:android="http://schemas.android.com/apk/res/android"
    android:drawable="@drawable/dot">
  <target android:name="g" android:animation="@animator/grow"/>
  <target android:name="h" android:animation="@android:animator/fade_in"/>
</animated-vector>)";
const char kVector[] = R"(<vector xmlns:android="http://schemas.android.com/apk/res/android"
    android:width="4dp" android:height="4dp" android:viewportWidth="4" android:viewportHeight="4">
  <group android:name="g"><path android:fillColor="#f00" android:pathData="M0,0 L4,0 L4,4 Z"/></group>
</vector>)";
// The interpolator reference makes the chain two levels deep: avd to grow to ease.
const char kAnimator[] = R"(<objectAnimator xmlns:android="http://schemas.android.com/apk/res/android"
    android:propertyName="scaleX" android:duration="10" android:valueFrom="1" android:valueTo="2"
    android:valueType="floatType" android:interpolator="@interpolator/ease"/>)";
const char kInterpolator[] = R"(<pathInterpolator xmlns:android="http://schemas.android.com/apk/res/android"
    android:pathData="M0,0 C0.4,0 0.2,1 1,1"/>)";

// Names as Make and Ninja read them: a space behind a backslash, '$' doubled.
TEST(SvdconvDepfile, NamesTheInputAndEveryFileItsReferencesLeadToEscaped) {
    TempDir dir;
    const std::string escapedRes = dir.path().string() + "/my\\ res$$";
    const std::string input = dir.write("my res$/drawable/avd.xml", std::string(kAnimatedVector));
    dir.write("my res$/drawable/dot.xml", std::string(kVector));
    // The reference is "@animator/grow", but the file sits under "animator-v21", so the lookup has
    // to match qualified folders too.
    dir.write("my res$/animator-v21/grow.xml", std::string(kAnimator));      // found through a qualified folder
    dir.write("my res$/interpolator/ease.xml", std::string(kInterpolator));  // referenced by the animator
    // Nothing references this file, so it must not appear in the depfile.
    dir.write("my res$/drawable/unused.xml", std::string(kVector));

    const ProgramRun run = runProgram(SVDCONV_EXE, {"--depfile", dir.file("avd.d"), input, dir.file("avd.asvd")}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    // The depfile is one line, "output: inputs", with the input first and then each referenced
    // file in the order it is reached: dot, grow, ease.
    EXPECT_EQ(readFile(dir.file("avd.d")),
              dir.path().string() + "/avd.asvd: " + escapedRes + "/drawable/avd.xml " + escapedRes +
                  "/drawable/dot.xml " + escapedRes + "/animator-v21/grow.xml " + escapedRes +
                  "/interpolator/ease.xml\n");
}

// The first case passes "--depfile" as the last argument, with no name after it. The second passes
// a directory as the input.
TEST(SvdconvDepfile, RefusedWithoutAFileNameOrForADirectory) {
    TempDir dir;
    dir.write("res/drawable/dot.xml", std::string(kVector));
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{dir.file("res/drawable/dot.xml"), "--depfile"}, "svdconv: --depfile needs a file name\n"},
        {{"--depfile", dir.file("d.d"), dir.file("res/drawable")},
         "svdconv: --depfile needs one input file, not a directory\n"},
    };
    // Each refusal exits with status 1 and prints exactly its message on the error stream.
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(SVDCONV_EXE, c.args, "");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
    }
    // Neither refusal may write the depfile or convert anything, including dot.xml in the first
    // case.
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.d")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/drawable/dot.asvd")));
}

}  // namespace
