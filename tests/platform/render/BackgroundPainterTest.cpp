/*
 * Paints two backgrounds at 90 by 180 and compares the pixels handed over with the PNG written to
 * the cache folder. In Caller mode the work is done by the time Request returns, so the result is
 * taken at once without waiting.
 */
#include "platform/render/BackgroundPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace lexiloop {
namespace {

// The painting handed to the game must be the picture kept in the cache folder, pixel for
// pixel and channel for channel (a lake's reflection included).
TEST(BackgroundPainter, HandsOverThePictureItKeepsInTheCacheFolder) {
    for (const char* picture : {"Progress/101", "Progress/103"}) {
        // A fresh folder for each picture forces a new painting and lets the search below expect
        // exactly one PNG.
        testing::TempDir cache;
        BackgroundPainter painter(cache.path(), BackgroundPainter::Mode::Caller);
        painter.Request(picture, std::string(LEXILOOP_SOURCE_ASSETS) + "/Backgrounds/" + picture + ".png", 90, 180);
        const std::vector<BackgroundPainter::Result> finished = painter.TakeFinished();
        ASSERT_EQ(finished.size(), 1u) << picture;
        const PixelBuffer& painted = finished[0].pixels;
        // A failed painting shows up here as a wrong width, with its error in the message.
        ASSERT_EQ(painted.Width(), 90) << picture << ": " << finished[0].error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cache.path()))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u) << picture;
        const PixelBuffer kept = PixelBuffer::LoadImage(files[0].string());
        ASSERT_EQ(kept.Height(), 180) << picture;
        int coloured = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 90; ++x) {
                const Rgba8 p = painted.At(x, y);
                ASSERT_EQ(p, kept.At(x, y)) << picture << " at " << x << "," << y;
                // Adds one for each pixel whose red and blue differ. More than 8,100 of the 16,200
                // must, or the equality above would say little about the channel order.
                coloured += p.r != p.b;
            }
        EXPECT_GT(coloured, 90 * 180 / 2) << picture << ": red and blue apart, so a swap would show";
    }
}

}  // namespace
}  // namespace lexiloop
