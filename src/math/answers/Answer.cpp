/*
 * Supplies the neutral defaults of an answer and the text that explains a wrong candy. The message
 * is chosen by the prompt and built from the candy's description, its value and the value the
 * board asked for, then localised and put on a label. At static initialisation the code also
 * registers two queries with SkillTypeModel, so that records can question an answer without
 * depending on its class.
 */
#include "math/answers/Answer.h"

#include <cstdio>

#include "app/LocalizationSystem.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/TextLabel.h"
#include "math/answers/TessavonMathUtil.h"
#include "ui/FontUtil.h"

namespace {

std::string textOf(const BoxedString* text) { return text ? text->text() : std::string(); }

std::string localized(const std::string& key) { return textOf(NSLocalizedString2(key)); }

// Fills the "%s" slots of a translated pattern in order. The pattern comes
// from a language file, so it is never handed to printf: any other "%"
// sequence stays as written.
std::string fillTextSlots(const std::string& pattern, const std::string& first, const std::string& second) {
    std::string result;
    int slot = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At most two slots are filled, so a third "%s" stays as text, and so does a "%" at the
        // very end. With "a" and "b", the pattern "%s of %s, 5%" becomes "a of b, 5%". Inserted
        // text is not scanned again.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && slot < 2) {
            result += slot == 0 ? first : second;
            ++slot;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

// Records ask answers through this hook, as the records cannot see answers.
struct AnswerQueriesInstaller {
    AnswerQueriesInstaller() {
        SkillTypeModel::AnswerQueries queries;
        queries.isValidSkill = [](Answer* answer, SkillTypeModel* skillType) {
            return answer != nullptr && answer->isValidSkill(skillType);
        };
        // A null answer yields an empty string object, so the caller can read the result without a
        // null check.
        queries.getEquationValue = [](Answer* answer) -> BoxedString* {
            return answer ? answer->getEquationValue() : BoxedString::create();
        };
        SkillTypeModel::setAnswerQueries(queries);
    }
};
// Nothing refers to this object by name; its constructor does the work. Removing it as unused
// would drop the registration.
const AnswerQueriesInstaller answerQueriesInstaller;

}  // namespace

Answer::~Answer() = default;

Answer* Answer::create() { return makeAutoreleased<Answer>(); }

BoxedString* Answer::description() const { return BoxedString::create(); }

BoxedString* Answer::getEquationValue() const { return BoxedString::create(); }

bool Answer::isValidSkill(SkillTypeModel*) const { return false; }

BoxedString* Answer::getErrorMessageFont() const { return FontUtil::headerFont(); }

int Answer::getErrorMessageFontSize() const { return FontUtil::largeFontSize() + 20; }

SceneNode* Answer::getFormattedErrorMessageNode() const {
    return TextLabel::create("", getErrorMessageFont()->text(), static_cast<float>(getErrorMessageFontSize()));
}

SceneNode* Answer::getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                            Answer* correctAnswer) {
    // The cast holds because the node method is not virtual and creates a TextLabel.
    auto* label = static_cast<TextLabel*>(getFormattedErrorMessageNode());
    const std::string text = getFormattedErrorMessageString(promptPrefix, equationDescription, correctAnswer);
    label->setString(localized(text));
    return label;
}

std::string Answer::getPromptPrefixFor(BoxedString* promptPrefix) const { return textOf(promptPrefix); }

// The prompt is compared with fixed English texts, so a prefix that is already translated ends in
// the general "Wrong Answer" message.
std::string Answer::getFormattedErrorMessageString(BoxedString* promptPrefix, BoxedString* equationDescription,
                                                   Answer* correctAnswer) const {
    const std::string prompt = textOf(promptPrefix);
    const std::string d = textOf(equationDescription);
    const int v = intValue();
    // A missing correct answer is shown as 0.
    const int c = correctAnswer ? correctAnswer->intValue() : 0;
    char buffer[1024];

    if (prompt == "Equal To" || prompt == "Not Equal To") {
        std::snprintf(buffer, sizeof buffer, "%s = %d", d.c_str(), v);
    } else if (prompt == "Less Than") {
        const std::string choose = localized("Choose candies");
        // With equal values the middle line is left out, as it would claim that a number is
        // greater than itself. For "3 + 4" against 5 the message has three parts: 3 + 4 = 7, then
        // 7 > 5, then the request to choose candies < 5.
        if (v == c) {
            std::snprintf(buffer, sizeof buffer, "%s = %d \n %s < %d", d.c_str(), v, choose.c_str(), v);
        } else {
            std::snprintf(buffer, sizeof buffer, "%s = %d \n %d > %d \n %s < %d", d.c_str(), v, v, c,
                          choose.c_str(), c);
        }
    } else if (prompt == "Greater Than") {
        const std::string choose = localized("Choose candies");
        if (v == c) {
            std::snprintf(buffer, sizeof buffer, "%s = %d \n %s > %d", d.c_str(), v, choose.c_str(), v);
        } else {
            std::snprintf(buffer, sizeof buffer, "%s = %d \n %d < %d \n %s > %d", d.c_str(), v, v, c,
                          choose.c_str(), c);
        }
    } else if (prompt == "Multiples Of") {
        std::snprintf(buffer, sizeof buffer, "%s %s %d", d.c_str(), localized("Is Not\nMultiple Of").c_str(), c);
    } else if (prompt == "Factors Of") {
        std::snprintf(buffer, sizeof buffer, "%s %s %d", d.c_str(), localized("Is Not\nFactor Of").c_str(), c);
    } else if (prompt == "Select All Primes") {
        const std::string factors = textOf(TessavonMathUtil::getSharedInstance()->getFactorsOfAsCSV(v));
        // The description is used twice, in front of the sentence and in its first slot, while the
        // factors are worked out from the integer value.
        const std::string reason = fillTextSlots(localized("Is Not Prime Number.\nFactors of %s = %s"), d, factors);
        return d + " " + reason;
    } else if (prompt == "Select All Composite") {
        return d + " " + localized("Is Not\nComposite Number");
    } else {
        return localized("Wrong Answer");
    }
    // Reached only by the branches that filled the buffer; snprintf cuts a message that is longer
    // than it.
    return buffer;
}
