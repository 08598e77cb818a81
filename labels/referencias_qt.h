#pragma once

// Adapters from the station's Qt widgets to the references a label request
// carries (labels/etiqueta.h). Header-only: only the forms that include it
// need Qt Widgets; the core of labels/ never does.
//
//   labels::BarraProgressaoQt gauge(ui->progressBar);
//   labels::PainelConfirmacaoQt painel(pnlEtiquetaExpedida);
//   etq.BarraProgressao = &gauge;            // the adapters must outlive the request
//   etq.pnlConfirmaPesagem = &painel;

#include "labels/etiqueta.h"

#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

namespace labels {

class BarraProgressaoQt : public TBarraProgressao {
public:
    explicit BarraProgressaoQt(QProgressBar *barra) : m_barra(barra) {}
    void setMaximo(int maximo) override
    {
        if (m_barra) {
            m_barra->setMinimum(0);
            m_barra->setMaximum(maximo);
        }
    }
    void setPosicao(int posicao) override
    {
        if (m_barra)
            m_barra->setValue(posicao);
    }
    int posicao() const override { return m_barra ? m_barra->value() : 0; }

private:
    QPointer<QProgressBar> m_barra;
};

class BarraStatusQt : public TBarraStatus {
public:
    explicit BarraStatusQt(QStatusBar *barra) : m_barra(barra) {}
    void LimpaPaineis() override
    {
        if (m_barra)
            m_barra->clearMessage();
    }
    void setTextoSimples(const QString &texto) override
    {
        if (m_barra)
            m_barra->showMessage(texto);
    }

private:
    QPointer<QStatusBar> m_barra;
};

class PainelConfirmacaoQt : public TPainelConfirmacao {
public:
    explicit PainelConfirmacaoQt(QWidget *painel) : m_painel(painel) {}
    void Mostra() override
    {
        if (m_painel) {
            m_painel->show();
            m_painel->repaint();
        }
    }
    void Oculta() override
    {
        if (m_painel)
            m_painel->hide();
    }

protected:
    QPointer<QWidget> m_painel;
};

} // namespace labels
