#include "tools/RenderOptions.h"
#include "tools/RunJson.h"

#include <gtest/gtest.h>

#include "platform/base/TextEncoding.h"

TEST(JsonString, EscapesEverythingOutsidePrintableAscii)
{
    struct Case {
        CString text;
        const char* json;
    };
    const Case cases[] = {
        {"Hello", "\"Hello\""},
        {"\r\n", "\"\\u000d\\u000a\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {CString("\x00\x1f\x7f\x80\xff", 5), "\"\\u0000\\u001f\\u007f\\u0080\\u00ff\""},
        {" ~", "\" ~\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.text, TextEncoding::Windows1252), c.json);
}

TEST(JsonString, InUtf8EscapesCharactersWithSurrogatePairsAboveTheBasicPlane)
{
    struct Case {
        CString text;
        const char* json;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 \"\\", "\"caf\\u00e9 \\\"\\\\\""},
        {"\xE2\x82\xAC\xE4\xB8\xAD\xEF\xBF\xBF", "\"\\u20ac\\u4e2d\\uffff\""},
        {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xF0\x90\x80\x80", "\"\\ud83d\\ude00\\udbff\\udfff\\ud800\\udc00\""},
        // Each maximal subpart of a broken sequence is one replacement character.
        {"\xE2\x82|\xFF|\xF0\x9F\x98", "\"\\ufffd|\\ufffd|\\ufffd\""},
        {CString("\x00\r\x7f", 3), "\"\\u0000\\u000d\\u007f\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.text, TextEncoding::Utf8), c.json);
}

TEST(PieceJson, FieldsInOrderWithExactPointSizeAndRedFirstColour)
{
    CTextRun piece;
    piece.text = "Hello";
    piece.style.Edit().pointSize = 8 * 0.42857142857142855 * 10;
    piece.style.Edit().bold = 2;
    piece.style.Edit().color = 0x00336699;
    piece.style.Edit().htmlSize = 8;
    piece.alignment = 1;
    piece.linkTarget = "www.example.com";
    EXPECT_EQ(PieceJson(piece, TextEncoding::Windows1252),
              "{\"text\":\"Hello\",\"face\":\"Times New Roman\",\"pointSize\":34.285714285714285,\"bold\":2,"
              "\"italic\":0,\"underline\":0,\"color\":\"#996633\",\"htmlSize\":8,\"alignment\":1,"
              "\"link\":\"www.example.com\"}");
}

TEST(RenderOptions, ValidAndInvalidCommandLines)
{
    struct Case {
        std::vector<std::string> args;
        bool valid;
    };
    const Case cases[] = {
        {{"--pieces"}, true},
        {{"--pieces", "file.markup"}, true},
        {{"--width", "0", "--height", "-5", "--dpi", "1", "--runs", "-"}, true},
        {{"--hover", "10,20", "--png", "out.png"}, true},
        {{"--help"}, true},
        {{}, false},
        {{"--pieces", "--runs"}, false},
        {{"--png"}, false},
        {{"--width", "wide", "--pieces"}, false},
        {{"--dpi", "0", "--pieces"}, false},
        {{"--dpi", "10001", "--pieces"}, false},
        {{"--hover", "10", "--runs"}, false},
        {{"--width", "99999999999", "--pieces"}, false},
        {{"--pieces", "a", "b"}, false},
        {{"--frobnicate", "--pieces"}, false},
        {{"--encoding=utf-8", "--pieces"}, true},
        {{"--pieces", "--encoding", "auto"}, true},
        {{"--encoding=windows-1252", "--runs"}, true},
        {{"--encoding=latin-1", "--pieces"}, false},
        {{"--encoding=", "--pieces"}, false},
        {{"--pieces", "--encoding"}, false},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        std::string error;
        const bool valid = ParseRenderOptions(c.args, options, error);
        EXPECT_EQ(valid, c.valid) << (c.args.empty() ? "(none)" : c.args.front()) << ": " << error;
        EXPECT_EQ(error.empty(), valid);
    }
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions({"--dpi", "120", "--hover", "-3,4", "--png", "x.png", "in"}, options, error));
    EXPECT_EQ(options.dpi, 120);
    EXPECT_EQ(options.hover, std::make_pair(-3, 4));
    EXPECT_EQ(options.outputPath, "x.png");
    EXPECT_EQ(options.markupPath, "in");
    EXPECT_FALSE(options.width.has_value());
    EXPECT_FALSE(options.encoding.has_value());
    ASSERT_TRUE(ParseRenderOptions({"--encoding=utf-8", "--pieces"}, options, error));
    EXPECT_EQ(options.encoding, EncodingChoice::Utf8);
}

TEST(RunJson, AddsRectAscentLineAndHot)
{
    CTextRun run;
    run.text = "x";
    run.rect = RECT{5, -3, 12, 2147483647};
    run.ascent = 12;
    run.lineIndex = 4;
    run.hot = 1;
    const std::string json = RunJson(run, TextEncoding::Windows1252);
    EXPECT_EQ(json.rfind("{\"text\":\"x\",\"face\":\"Times New Roman\",\"pointSize\":10,", 0), 0u) << json;
    EXPECT_EQ(json.substr(json.find(",\"link\"")),
              ",\"link\":\"\",\"rect\":[5,-3,12,2147483647],\"ascent\":12,\"line\":4,\"hot\":1}");
}

TEST(RenderOptions, GnuFormsOutputFormatsAndImageOptions)
{
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions({"--wid=300", "--height", "50", "--fit", "--back=#FF8000", "--output=a.SVG", "--",
                                    "--file"},
                                   options, error))
        << error;
    EXPECT_EQ(options.width, 300);
    EXPECT_EQ(options.height, 50);
    EXPECT_TRUE(options.fit);
    EXPECT_EQ(options.background, RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(options.mode, RenderMode::Image);
    EXPECT_EQ(options.format, ImageFormat::Svg);
    EXPECT_EQ(options.outputPath, "a.SVG");
    EXPECT_EQ(options.markupPath, "--file");
    EXPECT_TRUE(options.markupGiven);

    struct Case {
        std::vector<std::string> args;
        ImageFormat format;
    };
    const Case formats[] = {
        {{"--output", "dir.pdf/x.png"}, ImageFormat::Png},
        {{"--output", "x.pdf"}, ImageFormat::Pdf},
        {{"--png", "x.svg"}, ImageFormat::Png},
    };
    for (const Case& c : formats) {
        RenderOptions parsed;
        ASSERT_TRUE(ParseRenderOptions(c.args, parsed, error)) << c.args[1] << ": " << error;
        EXPECT_EQ(parsed.format, c.format) << c.args[1];
    }
    const std::vector<std::string> refused[] = {
        {"--output", "dir.png/x"}, {"--output", ".hidden"}, {"--output", "x.gif"}, {"--fit=1", "--runs"},
        {"--background", "336699", "--runs"}, {"--background", "#33669G", "--runs"}, {"--p", "x.png"},
    };
    for (const auto& args : refused) {
        RenderOptions parsed;
        EXPECT_FALSE(ParseRenderOptions(args, parsed, error)) << args[0] << " " << args[1];
    }
    RenderOptions first;
    ASSERT_TRUE(ParseRenderOptions({"--version", "--help"}, first, error));
    EXPECT_TRUE(first.version);
    EXPECT_FALSE(first.help);
}

// The short options and where the image goes: -f over the name's ending, in either order, and
// standard output for "-" or for -f alone.
TEST(RenderOptions, ShortOptionsAndStandardOutput)
{
    struct Case {
        std::vector<std::string> args;
        ImageFormat format;
        std::string output;
    };
    const Case cases[] = {
        {{"-o", "x.pdf"}, ImageFormat::Pdf, "x.pdf"},
        {{"-ox.svg"}, ImageFormat::Svg, "x.svg"},
        {{"-o", "-"}, ImageFormat::Png, "-"},
        {{"-f", "pdf"}, ImageFormat::Pdf, "-"},
        {{"--output-format=svg"}, ImageFormat::Svg, "-"},
        {{"-fsvg", "-o", "-"}, ImageFormat::Svg, "-"},
        {{"-o", "x.png", "-f", "pdf"}, ImageFormat::Pdf, "x.png"},
        {{"-f", "pdf", "-o", "x"}, ImageFormat::Pdf, "x"},
        {{"--png", "-"}, ImageFormat::Png, "-"},
        {{"-f", "png", "--png", "x.pdf"}, ImageFormat::Png, "x.pdf"},
    };
    std::string error;
    for (const Case& c : cases) {
        RenderOptions parsed;
        ASSERT_TRUE(ParseRenderOptions(c.args, parsed, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(parsed.mode, RenderMode::Image) << c.args[0];
        EXPECT_EQ(parsed.format, c.format) << c.args[0];
        EXPECT_EQ(parsed.outputPath, c.output) << c.args[0];
        EXPECT_FALSE(parsed.markupGiven) << c.args[0];
    }

    RenderOptions options;
    ASSERT_TRUE(ParseRenderOptions({"-w", "300", "--runs", "in"}, options, error)) << error;
    EXPECT_EQ(options.width, 300);
    EXPECT_EQ(options.markupPath, "in");
    RenderOptions joined;
    ASSERT_TRUE(ParseRenderOptions({"-w-20", "--runs", "-"}, joined, error)) << error;
    EXPECT_EQ(joined.width, -20);
    EXPECT_EQ(joined.markupPath, "-");

    const std::vector<std::string> refused[] = {
        {"-f", "gif"}, {"-f", "PDF"}, {"-f"}, {"-o"}, {"-w", "wide", "--runs"}, {"-f", "pdf", "--runs"},
        {"-f", "pdf", "--png", "x.png"}, {"-o", "x", "--pieces"}, {"-o", "x.png", "--output", "y.png"},
        {"-hw"}, {"-x", "--runs"}, {"-o", "x.gif"},
    };
    for (const auto& args : refused) {
        RenderOptions parsed;
        EXPECT_FALSE(ParseRenderOptions(args, parsed, error)) << args[0] << " " << args.back();
    }
}

TEST(RenderOptions, ImageSizeLimits)
{
    std::string error;
    EXPECT_TRUE(CheckImageSize(ImageFormat::Png, 1, 1, error));
    EXPECT_TRUE(CheckImageSize(ImageFormat::Png, 2048, 32767, error));
    EXPECT_FALSE(CheckImageSize(ImageFormat::Png, 2049, 32767, error));
    EXPECT_TRUE(CheckImageSize(ImageFormat::Pdf, 32767, 32767, error));
    EXPECT_FALSE(CheckImageSize(ImageFormat::Svg, 32768, 1, error));
    EXPECT_FALSE(CheckImageSize(ImageFormat::Svg, 1, 0, error));
    EXPECT_EQ(MaxImageHeight(ImageFormat::Png, 4096), 16384);
    EXPECT_EQ(MaxImageHeight(ImageFormat::Pdf, 4096), 32767);
}
