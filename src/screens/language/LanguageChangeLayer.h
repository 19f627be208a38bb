#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class Button;
class RefArray;
class Scene;

// The language choice: a flag per offered language ("en-US", "en"; rows of
// six) under a line naming the chosen language, whose flag is lit. A touched
// flag switches the language and posts "LanguageChange"; when that locale's
// assets are not on the device, it first downloads them behind a loading
// layer (which blocks further flags) and, should the download fail, goes
// back to the previous language.
//
// Tags: the flag container 2000 (z 4); the flags 290291 + index, each named
// after its language code; the chosen-language line 23020222; the download
// layer 23020333.
class LanguageChangeLayer : public TessavonLayerBase {
public:
    static constexpr int kContainerTag = 2000;
    static constexpr int kFirstFlagTag = 290291;
    static constexpr int kLanguageLabelTag = 23020222;
    static constexpr int kDownloadLayerTag = 23020333;
    static constexpr int kFlagsPerRow = 6;

    static Scene* scene();
    static LanguageChangeLayer* create();
    ~LanguageChangeLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "LanguageChangeLayer"; }
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;

    void addFlags();
    void addLanguageLabel();
    Button* createControlButtonFileNamePrefixSelIndex(int tag, const std::string& languageCode,
                                                      SelectorObject selector, int index);
    void onFlagClicked(RefCounted* sender);
    void changeLanguage(RefCounted* sender);
    // Where the flag of that index goes after the last one placed.
    PointF getPositionForIndex(int index) const;

    // BoxedString language codes, in the order of the flags.
    RefArray* getLanguages() const { return languages_; }

    LanguageChangeLayer() = default;

private:
    void createLanguageList();
    void highlightFlag(Button* chosen);

    RefArray* languages_ = nullptr;  // retained
    PointF lastPosition_;
};
