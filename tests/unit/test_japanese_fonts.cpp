// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the installed fonts have the Japanese characters, asked of
// fontconfig configurations that hold only the fonts named: DejaVu, which
// has no kana or kanji, and Noto Sans CJK, which has them all (both from
// Debian's packages, fonts-dejavu-core and fonts-noto-cjk).
#include "desktop/JapaneseFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct ConfigFree {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

std::unique_ptr<FcConfig, ConfigFree> ConfigWith(std::initializer_list<const char*> files)
{
    std::unique_ptr<FcConfig, ConfigFree> config(FcConfigCreate());
    for (const char* file : files)
        EXPECT_TRUE(FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file))) << file;
    return config;
}

const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const notoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

TEST(JapaneseFonts, OneFontMustHaveKanaAndKanji)
{
    for (const char* file : {dejaVu, notoCjk})
        if (access(file, R_OK) != 0)
            GTEST_SKIP() << file << " is not installed (scripts/setup.sh installs it)";
    struct Case {
        const char* name;
        std::initializer_list<const char*> fonts;
        bool covers;
    };
    const Case cases[] = {
        {"no font at all", {}, false},
        {"DejaVu only", {dejaVu}, false},
        {"Noto Sans CJK", {notoCjk}, true},
        {"both", {dejaVu, notoCjk}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = ConfigWith(c.fonts);
        EXPECT_EQ(FontsCoverJapanese(config.get()), c.covers);
    }
}

} // namespace
