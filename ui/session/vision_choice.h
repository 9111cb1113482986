#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/color.h"
#include "core/vision.h"
#include "export/added_settings.h"

namespace pigmix {

// Which colour-vision simulation the sample panel shows: none (normal sight), or a deficiency
// at a severity in percent. It changes only what is shown; the pair itself never changes.
class VisionChoice : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDefaultSeverityPercent = 100;

    explicit VisionChoice(QObject* parent = nullptr);

    std::optional<VisionDeficiency> deficiency() const { return deficiency_; }
    int severityPercent() const { return severityPercent_; }
    bool isOn() const { return deficiency_.has_value(); }

    // Each announces a change by changed(), once; setting the value it holds announces nothing.
    // A severity is clamped to 0 … 100.
    void setDeficiency(std::optional<VisionDeficiency> deficiency);
    void setSeverityPercent(int percent);
    void set(std::optional<VisionDeficiency> deficiency, int severityPercent);

    // As the settings hold it (visionKind, visionSeverity).
    AddedSettings::Vision toSettings() const { return {deficiency_, severityPercent_}; }
    void setFromSettings(const AddedSettings::Vision& values) {
        set(values.deficiency, values.severityPercent);
    }

    // The colour as the chosen simulation shows it; the colour itself while it is off.
    ColorValue simulate(ColorValue value) const;

    // "通常", "1型 P", "2型 D", "3型 T", "全色盲", in the interface language.
    static QString kindName(std::optional<VisionDeficiency> deficiency);
    // What the panel's mark says, e.g. "2型 D 100%"; empty while off.
    QString markText() const;

  signals:
    void changed();

  private:
    std::optional<VisionDeficiency> deficiency_;
    int severityPercent_ = kDefaultSeverityPercent;
};

}  // namespace pigmix
