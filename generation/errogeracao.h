#pragma once
// A failure that ends a generation run: a value that is not a number or a
// date where the layout needs one, an output file that cannot be written. The
// message is in Portuguese and names the file, the line and the field when
// they are known.

#include <QString>
#include <stdexcept>

class ErroGeracao : public std::runtime_error {
public:
    explicit ErroGeracao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
