#include "dialogs/servicos.h"

#include "dialogs/modal.h"

namespace dialogs {

namespace {

// The link from a window to its services: a hidden child, so that it goes
// with the window and never outlives the services it points to.
class LigacaoServicos : public QObject {
public:
    LigacaoServicos(QObject *janela, ServicosModulo &servicos) : QObject(janela), m_servicos(&servicos)
    {
        setObjectName(QStringLiteral("dialogs_servicos"));
    }
    ServicosModulo *servicos() const { return m_servicos.data(); }

private:
    QPointer<ServicosModulo> m_servicos;
};

LigacaoServicos *ligacaoDe(const QObject *obj)
{
    for (QObject *filho : obj->children()) {
        if (auto *l = dynamic_cast<LigacaoServicos *>(filho))
            return l;
    }
    return nullptr;
}

} // namespace

ServicosModulo::ServicosModulo(ModalService &modal, QObject *parent) : QObject(parent), m_modal(modal)
{
    setObjectName(QStringLiteral("ServicosModulo"));
}

ServicosModulo::ServicosModulo(std::unique_ptr<ModalService> proprio, QObject *parent)
    : QObject(parent)
    , m_proprio(std::move(proprio))
    , m_modal(*m_proprio)
{
    setObjectName(QStringLiteral("ServicosModulo"));
}

ServicosModulo::~ServicosModulo() = default;

void entregaServicos(QObject *janela, ServicosModulo &servicos)
{
    if (!janela)
        return;
    delete ligacaoDe(janela);
    new LigacaoServicos(janela, servicos);
}

ServicosModulo *servicosDe(const QObject *obj)
{
    for (const QObject *o = obj; o; o = o->parent()) {
        if (auto *proprio = qobject_cast<ServicosModulo *>(const_cast<QObject *>(o)))
            return proprio;
        if (LigacaoServicos *l = ligacaoDe(o))
            return l->servicos();
    }
    return nullptr;
}

ModalService &modalDe(const QObject *obj)
{
    if (ServicosModulo *s = servicosDe(obj))
        return s->modal();
    // It keeps no state: one per copy of this layer is the same as one.
    static ProductionModalService production;
    return production;
}

} // namespace dialogs
