/*
 * Carries accounts and their filters from the rules service to its callers, as two abstract
 * interfaces with one in-memory implementation each. The setters store what they are given and the
 * getters hand it back, with no check or derivation between them. No order of calls is needed, but
 * a value read before it is set is an empty text.
 */
#pragma once
// Result objects of the revenue-code and expense-nature rules.

#include <QString>

// The equity-ledger rows driven by a revenue code.
class IPCASPReceitaResult {
public:
    // The service hands results out as std::unique_ptr to the interface, so deletion goes through
    // the base and needs a virtual destructor.
    virtual ~IPCASPReceitaResult() = default;
    virtual QString CONTA_BALCO_PATRIM_V() const = 0;
    virtual QString CONTA_BALCO_PATRIM_C() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetContaBALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetContaBALCO_PATRIM_C(const QString& Value) = 0;
    virtual void SetFiltroBALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetFiltroBALCO_PATRIM_C(const QString& Value) = 0;
};

// The accounting rows driven by a commitment of one expense nature.
class IPCASPDespesaResult {
public:
    // Virtual for the same reason as in the revenue interface: the owner knows only the base type.
    virtual ~IPCASPDespesaResult() = default;
    virtual QString ContaDebito() const = 0;
    virtual QString FiltroDebito() const = 0;
    virtual QString ContaCredito() const = 0;
    virtual QString FiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& Value) = 0;
    virtual void SetContaCredito(const QString& Value) = 0;
    virtual void SetFiltroDebito(const QString& Value) = 0;
    virtual void SetFiltroCredito(const QString& Value) = 0;
};

// Getters return copies, so a text already read does not change when a setter is called later.
class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString CONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString CONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString FILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString FILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    // Each setter touches one field: replacing an account leaves the filter stored beside it as it
    // was, so code that changes one must also set the other if they belong together.
    void SetContaBALCO_PATRIM_V(const QString& Value) override { FCONTA_BALCO_PATRIM_V = Value; }
    void SetContaBALCO_PATRIM_C(const QString& Value) override { FCONTA_BALCO_PATRIM_C = Value; }
    void SetFiltroBALCO_PATRIM_V(const QString& Value) override { FFILTRO_BALCO_PATRIM_V = Value; }
    void SetFiltroBALCO_PATRIM_C(const QString& Value) override { FFILTRO_BALCO_PATRIM_C = Value; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString ContaDebito() const override { return FContaDebito; }
    QString FiltroDebito() const override { return FFiltroDebito; }
    QString ContaCredito() const override { return FContaCredito; }
    QString FiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& Value) override { FContaDebito = Value; }
    void SetContaCredito(const QString& Value) override { FContaCredito = Value; }
    void SetFiltroDebito(const QString& Value) override { FFiltroDebito = Value; }
    void SetFiltroCredito(const QString& Value) override { FFiltroCredito = Value; }

private:
    // The four texts are independent, and an empty one cannot be told apart from one that was
    // never set by looking at its content.
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};
