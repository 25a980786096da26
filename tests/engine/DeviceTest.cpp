/*
 * Replaces Device's URL opener, URL watcher and quit watcher with lambdas that record into local
 * variables, so a test reads back what Device sent out and no real browser is involved. Language
 * detection is checked in two stages: SystemLanguageOf turns a locale code into an enum value, and
 * SdlSystemLanguage gives the short code for the platform's preferred locale. The log sink list,
 * the stderr echo and the environment belong to the whole process, not to one test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SdlSystemLanguage.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "engine/system/SystemLanguage.h"

namespace {

using engine::Device;
using engine::SystemLanguage;

TEST(DeviceTest, OnlyWebAddressesAreOpenedTheRestAreRefusedAndLogged) {
    struct Case {
        const char* address;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://play.example.com/store?id=cutlass", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"example.com", false},
        {"", false},
    };
    Device device;
    std::vector<std::string> opened, watched, logged;
    device.SetUrlOpener([&](const std::string& address) { opened.push_back(address); });
    device.SetUrlWatcher([&](const std::string& address) { watched.push_back(address); });
    int sink = engine::Log::AddSink([&](std::string_view line) { logged.emplace_back(line); });
    engine::Log::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        watched.clear();
        logged.clear();
        device.OpenUrl(c.address);
        const std::vector<std::string> sent =
            c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{};
        EXPECT_EQ(opened, sent);
        EXPECT_EQ(watched, sent);
        // ASSERT rather than EXPECT, since logged[0] below would read past the end of an empty
        // vector.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], (c.opens ? "opening " : "refusing to open ") + std::string(c.address) +
                                 (c.opens ? "" : ": not an http or https address"));
    }
    engine::Log::SetEchoToStderr(true);
    engine::Log::RemoveSink(sink);
}

TEST(DeviceTest, QuittingIsAskedOnceAndTold) {
    Device device;
    int told = 0;
    device.SetQuitWatcher([&] { ++told; });
    EXPECT_FALSE(device.quitRequested());
    device.Quit();
    // The second call leaves the request standing but doesn't run the watcher again, so told stays
    // at 1.
    device.Quit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(told, 1);
}

TEST(DeviceTest, LanguageCodesNameTheLanguageWhateverTheRegionOrEncoding) {
    struct Case {
        const char* code;
        SystemLanguage language;
    };
    // Region and encoding may follow '_', '-' or '.', and letter case doesn't matter:
    // "pt_BR.UTF-8" and "pt-PT" both give Portuguese. "iw" is the older code for Hebrew. An
    // unlisted or empty code gives Unknown, not an error.
    for (const Case& c : std::vector<Case>{{"ru", SystemLanguage::Russian},
                                           {"uk", SystemLanguage::Ukrainian},
                                           {"be_BY", SystemLanguage::Belarusian},
                                           {"pt_BR.UTF-8", SystemLanguage::Portuguese},
                                           {"pt-PT", SystemLanguage::Portuguese},
                                           {"EN_us", SystemLanguage::English},
                                           {"de", SystemLanguage::German},
                                           {"iw", SystemLanguage::Hebrew},
                                           {"xx", SystemLanguage::Unknown},
                                           {"", SystemLanguage::Unknown}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(engine::SystemLanguageOf(c.code), c.language);
    }
}

// The platform's preferred locale is read from the environment on this system, as a phone's
// settings would be elsewhere; a value that names no language reads as English.
TEST(DeviceTest, TheSystemLanguageComesFromThePreferredLocale) {
    const std::vector<const char*> variables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::string>> kept;
    // Values are copied into strings because the pointer getenv returns may stop being valid once
    // setenv or unsetenv runs. A variable that is unset gives null and isn't kept, which tells it
    // apart from one set to an empty value.
    for (const char* variable : variables)
        if (const char* value = std::getenv(variable)) kept.emplace_back(variable, value);
    struct Case {
        const char* variable;
        const char* value;
        const char* language;
    };
    for (const Case& c : std::vector<Case>{{"LANG", "pt_BR.UTF-8", "pt"},
                                           {"LC_ALL", "ru_RU.UTF-8", "ru"},
                                           {"LANG", "uk_UA", "uk"},
                                           {"LANG", "C", "en"},
                                           {"LANG", "POSIX", "en"},
                                           {"LC_ALL", "", "en"}}) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // All four are cleared before each case, so neither the developer's own shell nor the case
        // before can decide the result.
        for (const char* variable : variables) unsetenv(variable);
        setenv(c.variable, c.value, 1);
        EXPECT_EQ(engine::SdlSystemLanguage(), c.language);
    }
    // Clearing first removes what the last case set; a variable that was unset at the start
    // therefore ends unset.
    for (const char* variable : variables) unsetenv(variable);
    for (const auto& [variable, value] : kept) setenv(variable, value.c_str(), 1);
}

}  // namespace
