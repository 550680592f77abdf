#pragma once
// A list of captions the user ticks (a check-list box in the windows). The
// rules service fills and reads it through this interface only.

#include <QString>

class IListaMarcavel {
public:
    virtual ~IListaMarcavel() = default;
    virtual void limpar() = 0;
    virtual void adicionar(const QString& legenda) = 0;
    virtual int quantidade() const = 0;
    virtual bool marcado(int indice) const = 0;
};
