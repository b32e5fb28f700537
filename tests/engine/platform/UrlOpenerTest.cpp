/*
 * Tests which links UrlOpener lets through and how it hands them to the system. The first fixture
 * installs a handler that records links, so acceptance and refusal are seen without starting a
 * program. The second removes the handler and points PATH at a temporary folder, where xdg-open is
 * either absent or a small script that writes down its arguments. Handler and PATH are
 * process-wide and are put back after each test.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/LogCapture.h"
#include "tests/engine/platform/SavedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::LogCapture;
using test::SavedEnv;
using test::TempDir;

class UrlOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        // Captures the fixture, so it must be removed before the fixture is destroyed; TearDown
        // does that.
        UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { UrlOpener::SetHandler(nullptr); }

    std::vector<std::string> opened;
};

// The scheme matches in any case, but the link is handed on unchanged, capitals and escapes
// included.
TEST_F(UrlOpenerTest, OpensWebLinksAsGiven) {
    const std::vector<std::string> links = {"https://example.com",
                                            "http://example.com/a?b=c&d=%20e#f",
                                            "HTTPS://Example.COM/Path", "HtTp://localhost:8080/"};
    for (const std::string& link : links) EXPECT_TRUE(UrlOpener::Open(link)) << link;
    EXPECT_EQ(opened, links);
}

TEST_F(UrlOpenerTest, RefusesEverythingElseAndSaysSo) {
    // 20 characters plus 9000, a well-formed link refused for its length alone.
    const std::string tooLong = "https://example.com/" + std::string(9000, 'a');
    // The link with a NUL gives its length, 20 characters plus the NUL, because a string built
    // from the bare pointer would stop before it.
    for (std::string link :
         {std::string(), std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
          std::string("ftp://example.com"), std::string("example.com"), std::string("https://"),
          std::string("https:///path"), std::string("https:example.com"),
          std::string("https://example.com/a b"), std::string("https://example.com/\nrm"),
          std::string("https://example.com/\t"), std::string("https://exa\x7fmple.com"),
          std::string("https://example.com/\0x", 21), std::string("https://bücher.example"),
          std::string(" https://example.com"), tooLong}) {
        // A fresh capture per link, so that the count of 1 belongs to this link.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::Open(link)) << link;
        EXPECT_EQ(log.ErrorsWith({"refusing"}), 1) << link;
    }
    EXPECT_TRUE(opened.empty());
}

// The real opener, with PATH narrowed to a folder of our own: no browser is ever started.
class SystemOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetHandler(nullptr);
        setenv("PATH", bin.path().c_str(), 1);
    }

    // Saves PATH when the fixture is constructed, before SetUp changes it.
    SavedEnv path{"PATH"};
    TempDir bin;
};

// The folder is empty, so the lookup of xdg-open fails.
TEST_F(SystemOpenerTest, WithoutAnOpenerReportsAndReturnsFalse) {
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_EQ(log.ErrorsWith({"xdg-open", "could not be started"}), 1);
}

TEST_F(SystemOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    const std::string out = bin / "arguments";
    {
        // The block closes the script before it is run; Linux refuses to execute a file still open
        // for writing.
        std::ofstream script(bin / "xdg-open");
        // Writes one argument per line to a temporary name and then renames it, so the file waited
        // for below is complete once it exists. mv needs its full path because PATH holds just our
        // folder.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out
               << ".tmp\n/bin/mv " << out << ".tmp " << out << "\n";
    }
    chmod((bin / "xdg-open").c_str(), 0755);
    // Shell syntax that would run a command, or split the link, if a shell ever saw it.
    const std::string link = "https://example.com/?q=$(touch%20x)&a=`id`;b|c'\"";
    ASSERT_TRUE(UrlOpener::Open(link));
    // The opener is not waited for; give the script its moment (bounded, not a timing check).
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A link split into several arguments would give several lines. If the script never ran, the
    // text is empty and this fails too.
    EXPECT_EQ(text, link + "\n");
}

}  // namespace
}  // namespace engine
