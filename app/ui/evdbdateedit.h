#pragma once
// Date edit bound to a date field of a dataset. It is read-only while the
// dataset is not being edited; typing (with automatic editing) puts the
// dataset into edit state; on leaving, the completed date is written to the
// field, an empty date clears it.

#include "app/ui/evdateeditbase.h"

namespace quarv::db {
class DataSet;
}

class TEvDBDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);

    void setDataSet(quarv::db::DataSet* ds);
    quarv::db::DataSet* dataSet() const { return m_ds; }
    void setDataField(const QString& campo);
    // The data source's automatic editing: typing puts the dataset in edit state.
    void setAutoEdit(bool v) { m_autoEdit = v; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v);

    // True when a field is bound (dataset open and the field exists).
    bool temCampo() const;
    QDate DateValue() const override;

    // Reads the field into the control (after navigation or a state change).
    void DataChange();
    // Writes the control's text into the field. False when the date was
    // refused (nothing written). Errors of the dataset propagate.
    bool UpdateData();

    // The calendar, only while the dataset can be edited; not blocking.
    void ShowCalendar() override;
    bool sair() override;

protected:
    void aoEntrar() override;
    bool teclaDeEdicao(QKeyEvent* e) override;
    void teclaEsc() override;

private:
    bool podeEditar() const;
    bool emEdicao() const;
    bool colocarEmEdicao();
    void EditingChange();

    quarv::db::DataSet* m_ds = nullptr;
    QString m_campo;
    bool m_autoEdit = true;
    bool m_readOnly = false;
    bool m_modificado = false;
    bool m_carregando = false;
};
