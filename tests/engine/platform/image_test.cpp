/*
 * Exercises Image on fixture files and on bytes in memory, from reading just the size in a header
 * to decoding PNG and JPEG into RGBA pixels. Header reads get a full path from fixture(), while
 * initWithImageFile is given a bare name and looks it up. Failed header reads must write zero
 * sizes. Failed decodes must leave the image empty and log the name they were given.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "support/SpritesFixture.h"

using eng::Image;
using eng::ScopedLogCapture;
using spritetest::SpritesTest;

class ImageTest : public SpritesTest {};

TEST_F(ImageTest, HeaderGivesTheSizeOfPngAndJpeg) {
    struct Case {
        const char* file;
        int w, h;
        Image::Format format;
    } cases[] = {
        {"red_3x2.png", 3, 2, Image::Format::PNG},
        {"palette_2x2.png", 2, 2, Image::Format::PNG},
        {"atlas/icons_sheet.png", 8, 8, Image::Format::PNG},
        {"colour_7x5.jpg", 7, 5, Image::Format::JPEG},
        {"gray_4x3.jpg", 4, 3, Image::Format::JPEG},
        // A header that is fine in front of pixel data that is not: the size is still known.
        {"corrupt_data.png", 4, 4, Image::Format::PNG},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the call really writes its outputs. The failure test below
        // depends on this, because there 0 is the expected answer.
        int w = -1, h = -1;
        Image::Format f = Image::Format::Unknown;
        EXPECT_TRUE(Image::readSizeFromFile(fixture(c.file), &w, &h, &f)) << c.file;
        EXPECT_EQ(w, c.w) << c.file;
        EXPECT_EQ(h, c.h) << c.file;
        EXPECT_EQ(f, c.format) << c.file;
    }
}

TEST_F(ImageTest, UnreadableHeadersGiveZero) {
    for (const char* file : {"truncated.png", "not_an_image.png", "no_such_file.png", ""}) {
        int w = -1, h = -1;
        // The empty entry is passed on as an empty path, without going through fixture().
        EXPECT_FALSE(Image::readSizeFromFile(file[0] ? fixture(file) : "", &w, &h)) << file;
        EXPECT_EQ(w, 0) << file;
        EXPECT_EQ(h, 0) << file;
    }
    int w = -1, h = -1;
    const uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0x00, 0x01};  // JPEG signature, then nothing usable
    EXPECT_FALSE(Image::readSizeFromData(junk, sizeof(junk), &w, &h));
    EXPECT_FALSE(Image::readSizeFromData(nullptr, 0, &w, &h));
}

TEST_F(ImageTest, DecodesPngToRgbaRowsTopFirst) {
    Image img;
    ASSERT_TRUE(img.initWithImageFile("red_3x2.png"));  // found through the search path
    EXPECT_EQ(img.getWidth(), 3);
    EXPECT_EQ(img.getHeight(), 2);
    // Rows are packed without padding at four bytes a pixel, 24 bytes in all, so the second row
    // starts at byte 12.
    ASSERT_EQ(img.getDataLen(), 3u * 2u * 4u);
    const uint8_t* p = img.getData();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 255}));
    const uint8_t* q = p + 3 * 4;  // second row, not premultiplied
    EXPECT_EQ((std::vector<int>{q[0], q[1], q[2], q[3]}), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(img.getFilePath(), fixture("red_3x2.png"));
}

TEST_F(ImageTest, DecodesPaletteTransparencyToAlpha) {
    Image img;
    ASSERT_TRUE(img.initWithImageFile("palette_2x2.png"));
    const uint8_t* p = img.getData();
    // Index 0 is blue with alpha 0, index 1 opaque white; rows are (0, 1) and (1, 0).
    EXPECT_EQ(p[3], 0);
    // The fully transparent pixel must keep its blue value: zero alpha does not clear the colour.
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[4 + 3], 255);
    EXPECT_EQ(p[4 + 0], 255);
    EXPECT_EQ(p[8 + 3], 255);
    EXPECT_EQ(p[12 + 3], 0);
}

TEST_F(ImageTest, DecodesJpegColourAndGrayToOpaqueRgba) {
    Image colour;
    ASSERT_TRUE(colour.initWithImageFile("colour_7x5.jpg"));
    ASSERT_EQ(colour.getDataLen(), 7u * 5u * 4u);
    // The offset is (2 * 7 + 3) * 4 = 68, the pixel in column 3 of row 2, both counted from zero.
    const uint8_t* p = colour.getData() + (2 * 7 + 3) * 4;  // a middle pixel; lossy, so roughly
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 30, 6);
    EXPECT_EQ(p[3], 255);

    Image gray;
    ASSERT_TRUE(gray.initWithImageFile("gray_4x3.jpg"));
    const uint8_t* g = gray.getData();
    EXPECT_NEAR(g[0], 90, 3);
    // Lossy coding may shift the gray level a little, but the three channels must match exactly.
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
    EXPECT_EQ(g[3], 255);
}

TEST_F(ImageTest, BadFilesFailWithALogLineAndLeaveTheImageEmpty) {
    for (const char* file : {"missing.png", "corrupt_data.png", "truncated.png", "not_an_image.png"}) {
        ScopedLogCapture log;
        Image img;
        EXPECT_FALSE(img.initWithImageFile(file)) << file;
        EXPECT_TRUE(img.isEmpty()) << file;
        EXPECT_EQ(img.getData(), nullptr) << file;
        EXPECT_EQ(img.getWidth(), 0) << file;
        EXPECT_TRUE(log.contains(file)) << file;
    }
}

TEST_F(ImageTest, DecodeFromMemoryAndFailureClearsAnEarlierImage) {
    Image img;
    ASSERT_TRUE(img.initWithImageFile("red_3x2.png"));
    const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile("colour_7x5.jpg");
    ASSERT_FALSE(bytes.empty());
    // Decoding from memory replaces the PNG held so far. The name "inline" is not a path, so
    // getFilePath() must become empty again.
    ASSERT_TRUE(img.initWithImageData(bytes.data(), bytes.size(), "inline"));
    EXPECT_EQ(img.getWidth(), 7);
    EXPECT_EQ(img.getFormat(), Image::Format::JPEG);
    EXPECT_EQ(img.getFilePath(), "");

    ScopedLogCapture log;
    // A cut-off JPEG: the header is there, the scan is not; never a crash or exit().
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 3);
    Image partial;
    // No result is asserted, since a decoder may accept or reject a scan that stops early. Getting
    // past this call is the test.
    partial.initWithImageData(cut.data(), cut.size(), "cut");
    // img still holds the 7x5 JPEG at this point, so isEmpty() below shows that a failed decode
    // drops the earlier pixels.
    EXPECT_FALSE(img.initWithImageData(bytes.data(), 2, "two-bytes"));
    EXPECT_TRUE(img.isEmpty());
    EXPECT_TRUE(log.contains("two-bytes"));
}
