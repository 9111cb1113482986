#pragma once

#include <QComboBox>
#include <array>

#include "core/color.h"

namespace pigmix {

class Prompts;

// A colour combo box with the sixteen standard and four extended named colours, after a custom
// entry whose colour the user picks in the colour dialog. No system colours.
class NamedColorBox : public QComboBox {
    Q_OBJECT
  public:
    static constexpr int kCustomIndex = 0;
    static constexpr int kEntryCount = 21;

    explicit NamedColorBox(QWidget* parent = nullptr);

    // The colour of every entry, the custom one included.
    ColorValue entryColor(int index) const;
    ColorValue customColor() const { return custom_; }
    ColorValue selectedColor() const { return entryColor(currentIndex()); }

    // Picks the first entry carrying the value; a value no entry carries goes into the custom
    // entry. Raises nothing.
    void selectColor(ColorValue value);

    // Where the custom entry asks for its colour; without prompts it stays as it is.
    void setPrompts(Prompts* prompts) { prompts_ = prompts; }

  signals:
    // The user picked an entry (for the custom entry: and confirmed the colour dialog).
    void colorPicked(ColorValue value);

  protected:
    // The wheel never flips through the entries (the custom one would open the dialog); the turn
    // goes on to the window, which hands it to the focused slider or spin edit.
    void wheelEvent(QWheelEvent* event) override;

  private:
    void entryActivated(int index);
    void setCustomColor(ColorValue value);

    Prompts* prompts_ = nullptr;
    ColorValue custom_ = 0;  // starts black, so black selects the custom entry
    int shownIndex_ = kCustomIndex;
};

}  // namespace pigmix
