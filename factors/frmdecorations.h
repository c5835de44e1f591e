#pragma once
// The third factor frame: a board of 19 medals. Each click on a medal adds its points
// to the total, never above 25; "Zeroize" sets the total back to 0. The medal under the
// pointer is framed and its worth shown in the message panel; a pressed medal dips.
#include "shell/frame.h"

#include <array>

class QLabel;
class QLineEdit;
class MedalButton;

class FrmDecorations : public Frame {
    Q_OBJECT
public:
    FrmDecorations();

    // What other frames read and write.
    QLineEdit* txtMedalPoints() const;

    // The medal that carries the highlight border, or -1.
    int HighlightedMedal() const { return m_highlightedMedal; }

    void AddMedal(int index);
    void HighlightMedal(int index);
    void ClearMedalHighlight();
    void PressMedal(int index);
    void ReleaseMedal(int index);

protected:
    void Load() override;
    void Previous() override;
    void Next() override;
    void ToolbarPointerMoved() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MedalControls {
        MedalButton* image = nullptr;   // imgMedal(i)
        QLabel* ribbon = nullptr;       // imgMedalColor(i)
        QLabel* name = nullptr;         // lblMedal(i)
    };

    void BuildMedal(QWidget* board, int index);
    void ShowMedalMessage(int index);
    // Shows a new total and tells a screen reader of it, and when it reaches the cap.
    void SetTotal(const QString& total);
    void MedalFocusEntered(int index, Qt::FocusReason reason);
    void MedalFocusLeft(int index);
    // The medal whose image area, ribbon or name this is, or -1.
    int MedalOf(QObject* control) const;
    bool MedalMouseEvent(int index, QObject* watched, QEvent* event);

    std::array<MedalControls, 19> m_medals{};
    QWidget* m_board = nullptr;
    QLineEdit* m_txtMedalPoints = nullptr;
    int m_highlightedMedal = -1;
};
