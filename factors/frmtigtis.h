#pragma once
// The first factor frame: the year testing in and the rank testing for, and the two
// calendars (date of rank, TAFMS date) that give the time-in-grade and time-in-service
// points.
#include "shell/frame.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
struct CalculationNames;

class FrmTIGTIS : public Frame {
    Q_OBJECT
public:
    FrmTIGTIS();

    // What other frames read and write.
    QComboBox* cboYear() const;
    QComboBox* cboRank() const;
    QLineEdit* txtTIGPoints() const;
    QLineEdit* txtTISPoints() const;

    // The two computations: read the rank, the year and one calendar's date, write the points.
    void RecalcTigPoints();
    void RecalcTisPoints();

protected:
    void Load() override;
    void Next() override;

private:
    void BuildSelection(QWidget* area);
    void BuildRuleLabels(QWidget* area);
    // One of the two calculation frames with its date box, points box and calendar.
    QWidget* BuildCalculations(QWidget* area, const CalculationNames& names);

    void YearChanged();
    void RankChanged();
    void TigDatePicked();
    void TisDatePicked();
    void ShowYearMessage();

    QComboBox* m_cboYear = nullptr;
    QComboBox* m_cboRank = nullptr;
    QCalendarWidget* m_calTIG = nullptr;
    QCalendarWidget* m_calTIS = nullptr;
    QLineEdit* m_txtTIGDate = nullptr;
    QLineEdit* m_txtTISDate = nullptr;
    QLineEdit* m_txtTIGPoints = nullptr;
    QLineEdit* m_txtTISPoints = nullptr;
};
