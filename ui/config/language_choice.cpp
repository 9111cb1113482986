#include "ui/config/language_choice.h"

#include <QComboBox>
#include <QLabel>

#include "ui/services/ui_text.h"

namespace pigmix {

namespace {
// The items in the order of InterfaceLanguage; each names itself in its own language.
const char* const kLanguageItems[] = {"日本語", "English"};
}  // namespace

LanguageChoice::LanguageChoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("languageChoice"));
    resize(148, 60);

    // Reads the same in both languages, so whoever cannot read the current one finds it.
    languageLabel = new QLabel(QString::fromUtf8("言語 / Language"), this);
    languageLabel->setObjectName(QStringLiteral("languageLabel"));
    languageLabel->move(0, 4);
    languageLabel->adjustSize();

    languageComboBox = new QComboBox(this);
    languageComboBox->setObjectName(QStringLiteral("languageComboBox"));
    languageComboBox->setGeometry(0, 20, 88, 20);
    for (const char* item : kLanguageItems) languageComboBox->addItem(QString::fromUtf8(item));

    languageNoteLabel = new QLabel(uiText("次の起動から有効です"), this);
    languageNoteLabel->setObjectName(QStringLiteral("languageNoteLabel"));
    languageNoteLabel->move(0, 43);
    languageNoteLabel->adjustSize();
}

InterfaceLanguage LanguageChoice::language() const {
    return languageComboBox->currentIndex() == 1 ? InterfaceLanguage::English
                                                 : InterfaceLanguage::Japanese;
}

void LanguageChoice::setLanguage(InterfaceLanguage language) {
    languageComboBox->setCurrentIndex(language == InterfaceLanguage::English ? 1 : 0);
}

}  // namespace pigmix
