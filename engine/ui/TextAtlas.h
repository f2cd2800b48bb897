#pragma once
// An atlas text: a string drawn with fixed-size cells cut from one image (the char map), the
// cell of character c being number (c - startChar) in reading order. Nothing is drawn; the
// content size (size ignored, the default) is (item width x characters, item height). The char
// map goes through the texture cache (a missing image: logged, zero-size texture).
// Anchored at its centre by default.

#include <string>

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    // startCharMap: its first character is the character of cell 0 (e.g. "0" or ".").
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;

    const std::string& getCharMapFile() const { return _charMap.getFile(); }
    Texture2D* getTexture() const { return _charMap.getTexture(); }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    char getStartChar() const { return _startChar; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "TextAtlas"; }

protected:
    TextAtlas() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    std::string _text;
    ImageSource _charMap;
    int _itemWidth = 0, _itemHeight = 0;
    char _startChar = '0';
};

}  // namespace eng::ui
