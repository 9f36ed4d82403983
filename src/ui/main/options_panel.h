#pragma once
// The sliding "Additional options" panel of the main window and the filter controls on it.

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include "core/main/options_slide.h"

namespace tessar {

class Active_Label;
class RadioGroup;
class TFlatButton;

class OptionsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kX = 183;

    explicit OptionsPanel(QWidget* parent = nullptr);

    void loptClick();
    void Timer4Timer();
    void loptMouseEnter();
    void loptMouseLeave();
    void loptMouseDown();
    void loptMouseUp();
    void Label16Click();

    Active_Label* lopt() const { return m_lopt; }
    bool hoverFrameShown() const { return m_hoverFrame; }
    bool focusRectShown() const { return m_focusRect; }
    const QTimer& Timer4() const { return m_timer4; }

    QCheckBox* cb1() const { return m_cb1; }
    Active_Label* Label16() const { return m_label16; }
    RadioGroup* rg3() const { return m_rg3; }
    RadioGroup* RadioGroup1() const { return m_radioGroup1; }
    RadioGroup* RadioGroup2() const { return m_radioGroup2; }
    QLineEdit* Edit2() const { return m_edit2; }
    TFlatButton* bdef() const { return m_bdef; }
    TFlatButton* bapply() const { return m_bapply; }
    QProgressBar* pgb1() const { return m_pgb1; }

signals:
    // Enter was released in the filter text box.
    void Edit2EnterReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilter();

    OptionsSlide m_slide;
    QTimer m_timer4;
    Active_Label* m_lopt = nullptr;
    // What is drawn on the panel's surface around the title: the hover frame and the
    // inverting dotted focus rectangle (drawing it twice removes it).
    bool m_hoverFrame = false;
    bool m_focusRect = false;

    QCheckBox* m_cb1 = nullptr;
    Active_Label* m_label16 = nullptr;
    RadioGroup* m_rg3 = nullptr;
    RadioGroup* m_radioGroup1 = nullptr;
    RadioGroup* m_radioGroup2 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    TFlatButton* m_bdef = nullptr;
    TFlatButton* m_bapply = nullptr;
    QProgressBar* m_pgb1 = nullptr;
    QWidget* m_filter = nullptr;  // the group of the filter's controls
};

}  // namespace tessar
