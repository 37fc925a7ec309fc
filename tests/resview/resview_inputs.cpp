// The resview test inputs: documents written as text, the .qim image by the converter itself.
#include "resview_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "qim_samples.h"
#include "support/png_pixels.h"

namespace fs = std::filesystem;

// Width and height match the viewBox, so the document's own size is 20 by 10 with no scaling,
// which the gallery card reports as "20 &times; 10 px".
const char* const kIconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
<rect width="20" height="10" fill="#ff0000"/></svg>
)";

const char* const kDrawableXml = R"(<vector xmlns:android="http://schemas.android.com/apk/res/android"
    android:width="24dp" android:height="12dp" android:viewportWidth="24" android:viewportHeight="12">
  <path android:fillColor="#FFFF0000" android:pathData="M0,0h24v12h-24z"/>
</vector>
)";

const char* const kAnimatedXml = R"(<animated-vector xmlns:android="http://schemas.android.com/apk/res/android"
    xmlns:aapt="http://schemas.android.com/aapt">
  <aapt:attr name="android:drawable">
    <vector android:width="8dp" android:height="8dp" android:viewportWidth="8" android:viewportHeight="8">
      <path android:name="box" android:fillColor="#FFFF0000" android:pathData="M0,0h8v8h-8z"/>
    </vector>
  </aapt:attr>
  <target android:name="box">
    <aapt:attr name="android:animation">
      <set>
        <objectAnimator android:duration="300" android:propertyName="fillColor"
            android:valueFrom="#FF0000FF" android:valueTo="#FF00FF00" android:valueType="colorType"/>
      </set>
    </aapt:attr>
  </target>
</animated-vector>
)";

// Only the .qim input needs the converter: it is made from a PNG written here, and that PNG is
// removed afterwards, so `dir` ends with just the five files the header names.
void writeInputs(const TempDir& dir) {
    dir.write("icon.svg", kIconSvg);
    dir.write("drawable.xml", kDrawableXml);
    dir.write("animated.xml", kAnimatedXml);
    dir.write("empty.svg", "<svg/>");
    // The pixels start empty and get one opaque green group of four bytes per pixel: 5 x 3 = 15
    // pixels, 60 bytes in row order.
    RgbaImage image{kQimWidth, kQimHeight, {}};
    for (int i = 0; i < kQimWidth * kQimHeight; ++i) {
        image.rgba.insert(image.rgba.end(), {0, 255, 0, 255});
    }
    // These three writes make the first pixel, the top left one, (255, 0, 0, 128), translucent
    // red; its blue byte is already 0.
    image.rgba[1] = 0;
    image.rgba[0] = 255;
    image.rgba[3] = 128;
    const std::string png = dir.file("image-source.png");
    // A failing ASSERT here returns from writeInputs only, and the calling test carries on without
    // the remaining inputs.
    ASSERT_TRUE(writePngRgba(png, image));
    // convertPng is taken to return an empty string on success and a message otherwise; default
    // QimSettings are used.
    ASSERT_EQ(convertPng(png, dir.file("image.qim"), QimSettings{}), "");
    fs::remove(png);
}

ProgramRun resview(const std::vector<std::string>& args, const std::string& workingDir) {
    return runProgram(RESVIEW_EXE, args, workingDir);
}

// Directories are skipped and the list is sorted, so two listings of the same tree compare equal
// whatever order the iterator walks in.
std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(dir).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
