/*
 * Reads character advances and the line height from a .fnt file and measures a string with them.
 * setFntFile resolves the path, takes the parsed metrics from a cache shared by all widgets or
 * parses the file, and then measures again. Without metrics the size falls back to the general
 * text estimate, so a widget with no font still has a usable size.
 */
#include "engine/ui/TextBMFont.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextData.h"
#include "engine/ui/TextMetrics.h"

namespace eng::ui {

namespace {
constexpr const char* kLogTag = "ui";
}  // namespace

// Declared outside the unnamed namespace because the header forward-declares it for its shared_ptr
// member. The advances are keyed by code point.
struct BMFontMetrics {
    float lineHeight = 0;
    std::unordered_map<unsigned, float> advances;
};

namespace {

// With no font loaded, "AB" measures 2 x 0.6 x 20 = 24 wide and 24 high.
constexpr float kFallbackSize = 20;

// Value of `key=` in a line of "key=value" words ("" when absent).
std::string field(const std::string& line, const char* key) {
    // The blank in front makes the key match a whole word only, and padding the line lets its
    // first word match too. In "char id=65 xadvance=12" the key "id" yields "65".
    std::string k = std::string(" ") + key + "=";
    std::string padded = " " + line;
    size_t at = padded.find(k);
    if (at == std::string::npos) return "";
    size_t start = at + k.size();
    size_t end = padded.find_first_of(" \t\r", start);
    return padded.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::shared_ptr<const BMFontMetrics> parseFnt(const std::string& text) {
    size_t start = 0;
    if (!textStart(text, &start)) return nullptr;  // a broken byte-order mark
    auto m = std::make_shared<BMFontMetrics>();
    std::istringstream in(text.substr(start));
    std::string line;
    while (std::getline(in, line)) {
        // The trailing blank in both prefixes matters: a "chars count=95" line must not be taken
        // for a character entry.
        if (line.compare(0, 7, "common ") == 0) {
            m->lineHeight = std::strtof(field(line, "lineHeight").c_str(), nullptr);
        } else if (line.compare(0, 5, "char ") == 0) {
            std::string id = field(line, "id"), adv = field(line, "xadvance");
            // An entry without both values is skipped, so its character later gets the
            // half-line-height advance. When an id repeats, the last entry wins.
            if (id.empty() || adv.empty()) continue;
            m->advances[static_cast<unsigned>(std::strtoul(id.c_str(), nullptr, 10))] =
                std::strtof(adv.c_str(), nullptr);
        }
    }
    // A missing lineHeight parses as 0 and is refused here, which lets getVirtualRendererSize rely
    // on a positive line height.
    if (m->lineHeight <= 0) return nullptr;
    return m;
}

// Fonts by resolved path, kept for the run (fonts are few and small).
std::map<std::string, std::shared_ptr<const BMFontMetrics>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BMFontMetrics>> cache;
    return cache;
}

}  // namespace

TextBMFont* TextBMFont::create() {
    auto* w = new TextBMFont();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) return nullptr;
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    updateContentSizeFromRenderer();
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    _fntFile = fntFile;
    // Dropped before the lookup, so an empty name or a failed load falls back to the estimate
    // instead of measuring with the previous font.
    _metrics = nullptr;
    if (!fntFile.empty()) {
        FileUtils* fu = FileUtils::getInstance();
        std::string full = fu->fullPathForFilename(fntFile);
        if (full.empty()) {
            ENG_LOGW(kLogTag, "TextBMFont '%s': font file '%s' not found", _name.c_str(), fntFile.c_str());
        } else {
            auto& cache = fontCache();
            auto it = cache.find(full);
            if (it != cache.end()) {
                _metrics = it->second;
            } else {
                _metrics = parseFnt(fu->getStringFromFile(fntFile));
                if (!_metrics) {
                    ENG_LOGW(kLogTag, "TextBMFont '%s': '%s' is not a text .fnt file with a lineHeight", _name.c_str(),
                             fntFile.c_str());
                } else {
                    // Keyed by the resolved path, so different names for one file share one parse.
                    // Failures are not stored; naming a bad file again reads and logs it again.
                    cache[full] = _metrics;
                }
            }
        }
    }
    updateContentSizeFromRenderer();
}

void TextBMFont::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateContentSizeFromRenderer();
}

size_t TextBMFont::getStringLength() const { return utf8Length(_text); }

Size TextBMFont::getVirtualRendererSize() const {
    if (!_metrics) return estimateTextSize(_text, kFallbackSize);
    const BMFontMetrics& font = *_metrics;
    // With a line height of 30 and an advance of 12 for 'A' but none for 'B', "AB" measures 12 +
    // 15 = 27 by 30.
    const TextLines m = measureLines(_text, [&font](unsigned cp) {
        auto it = font.advances.find(cp);
        return it != font.advances.end() ? it->second : font.lineHeight / 2;
    });
    return Size(m.widest, font.lineHeight * m.lines);
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextBMFont*>(model);
    if (!m) return;
    _fntFile = m->_fntFile;
    _text = m->_text;
    // The clone shares the parsed metrics, so no file access or cache lookup happens.
    _metrics = m->_metrics;
}

}  // namespace eng::ui
