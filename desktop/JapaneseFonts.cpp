// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/JapaneseFonts.h"

#include <memory>

const FcChar32 japaneseSample[4] = {0x3042 /* あ */, 0x30A2 /* ア */, 0x30FE /* ヾ */, 0x65E5 /* 日 */};

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetFree {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

} // namespace

bool FontsCoverJapanese(FcConfig* config)
{
    // A pattern with a charset lists the fonts whose charsets hold all of
    // it: fontconfig's own coverage test.
    const std::unique_ptr<FcCharSet, CharSetFree> wanted(FcCharSetCreate());
    for (FcChar32 character : japaneseSample)
        FcCharSetAddChar(wanted.get(), character);
    const std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    const std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(config, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}
