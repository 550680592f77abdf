#pragma once
// Gives the generator of an exercise.

class IDmGeracao;
class QObject;

class TDmGeracaoFactory {
public:
    // 2019: a TDmArqs_2019. Any other exercise (2018 included, whose generator
    // is not part of this build yet): nullptr, and nothing is created; the
    // caller tells the user that the exercise has no generator.
    // With an Owner the generator is freed together with it; without one the
    // caller deletes it.
    static IDmGeracao* GetInstanciaDmGeracao(int Exercicio, QObject* Owner);
};
