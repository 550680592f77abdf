#pragma once
// Masked numbers: format, clean and validate. One mask exists, the CNPJ
// (company registration number, 14 digits shown as 99.999.999/9999-99).

#include <QString>
#include <memory>

class IMascara {
public:
    virtual ~IMascara() = default;
    // The canonical masked form; empty when the text is blank or its digits are not exactly the mask's.
    virtual QString Formatar(const QString& texto) const = 0;
    // The digits only.
    virtual QString Limpar(const QString& texto) const = 0;
    // Check-digit validation.
    virtual bool Validar(const QString& texto) const = 0;
    virtual int GetTamanhoFormatado() const = 0;
    virtual int GetTamanhoNaoFormatado() const = 0;
    virtual QString GetMascaraFormatada() const = 0;
    virtual QString GetMascaraNaoFormatada() const = 0;
};

using IMascaraPtr = std::shared_ptr<IMascara>;

class TMascaraCNPJ : public IMascara {
public:
    QString Formatar(const QString& texto) const override;
    QString Limpar(const QString& texto) const override;
    // False for blank text, a digit count other than 14, one digit repeated, or wrong check digits.
    bool Validar(const QString& texto) const override;
    int GetTamanhoFormatado() const override { return 18; }
    int GetTamanhoNaoFormatado() const override { return 14; }
    QString GetMascaraFormatada() const override { return QStringLiteral("99.999.999/9999-99"); }
    QString GetMascaraNaoFormatada() const override { return QStringLiteral("99999999999999"); }
};

class TMascaraFactory {
public:
    static IMascaraPtr CNPJ();
};
