#pragma once

// What the module hands its windows: the modal service through which every
// message and dialog goes, the handler of escaped exceptions, and the shared
// windows (the error dialog, the station message form, the lookup dialogs).
//
// The module object fills one ServicosModulo and gives it to the windows it
// creates (entregaServicos); a window created inside another (its parent
// chain) finds the same services, so a form hands them down by being the
// parent. The free functions a form calls (showMessage, execDialog, guarded,
// F_ImpressaoEtiquetasMensagem, the lookups) find them from the widget they
// are given. A widget outside every serviced window gets the production modal
// service, which keeps no state, and no handler (a plain error box).

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

namespace dialogs {

class ModalService;
class TF_Erro;
class TF_ImpressaoEtiquetasMensagem;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The handler of every exception that escapes an event handler.
using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

class ServicosModulo : public QObject {
    Q_OBJECT
public:
    explicit ServicosModulo(ModalService &modal, QObject *parent = nullptr);
    // On a service of their own (the production one of the shipped module).
    explicit ServicosModulo(std::unique_ptr<ModalService> proprio, QObject *parent = nullptr);
    ~ServicosModulo() override;

    ModalService &modal() const { return m_modal; }

    // Empty: the plain error box. The module installs the error dialog's
    // Translate at DBSync (instalaTradutorDeErros).
    ExceptionHandler tratador;

    // The shared windows while they exist.
    QPointer<TF_Erro> erro;
    QPointer<TF_ImpressaoEtiquetasMensagem> mensagemEstacao;
    QPointer<TF_PesquisaGlobal> pesquisaGlobal;
    QPointer<TF_PesquisaGlobal2> pesquisaGlobal2;
    QPointer<TF_PesquisaGlobal5> pesquisaGlobal5;
    QPointer<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;

private:
    std::unique_ptr<ModalService> m_proprio;
    ModalService &m_modal;
};

// Gives a window (or any object) the services: it, the widgets inside it and
// the windows parented to it find them. A second call replaces the first.
void entregaServicos(QObject *janela, ServicosModulo &servicos);

// The services of obj: its own, or those of the nearest parent that has
// some; obj may be the services object itself. nullptr when none.
ServicosModulo *servicosDe(const QObject *obj);

// The modal service of obj's services, else the production service.
ModalService &modalDe(const QObject *obj);

} // namespace dialogs
