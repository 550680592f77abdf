#pragma once
// Unbound date edit: holds its own date. Unfocused it shows the date in the
// display format (nothing when empty); focused it edits the masked text; on
// leaving, the text is normalised and completed, or refused.

#include "app/ui/evdateeditbase.h"

class TEvDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    QDate DateValue() const override { return FDate; }
    void setDateValue(const QDate& data);
    // The date in the display format ("00/00/0000" when empty).
    QString DateText() const;
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment a);

    // The calendar, modal; the chosen day becomes the date.
    void ShowCalendar() override;
    bool sair() override;

signals:
    // The date changed (typed or set); not raised while the mask is set.
    void dataAlterada();

protected:
    void aoEntrar() override;

private:
    void DateChange();
    void textoAlterado();
    QDate FDate;
};
