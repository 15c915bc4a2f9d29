/*
 * Walks the ELF objects mapped into the running process and shows them as a tree, one root item
 * per file with the libraries it needs beneath it. The constructor asks ModulosCarregados for the
 * list, which dl_iterate_phdr fills by calling acrescentaModulo once per object. The items are
 * built once, so a library loaded later does not appear in a window already open.
 */
#include "core/inicio/PackForm.h"

#include <elf.h>
#include <link.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each path returns 0, since any other value would end the walk of dl_iterate_phdr before the
// remaining objects.
int acrescentaModulo(dl_phdr_info* info, size_t, void* dados) {
    auto* lista = static_cast<QList<TFrmPackage::Modulo>*>(dados);
    TFrmPackage::Modulo m;
    m.arquivo = QString::fromLocal8Bit(info->dlpi_name);
    if (m.arquivo.isEmpty()) {
        if (!lista->isEmpty()) return 0;  // only the executable has no name
        m.arquivo = QCoreApplication::applicationFilePath();
    }
    if (!QFileInfo::exists(m.arquivo)) return 0;  // the kernel's virtual library
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        const auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        ElfW(Addr) tabela = 0;
        // The string table is looked for in a pass of its own: DT_NEEDED values are offsets into
        // it and may come before DT_STRTAB.
        for (const auto* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB) tabela = d->d_un.d_ptr;
        if (!tabela) break;
        // With a base of 0x7f0000000000, a value of 0x500 becomes 0x7f0000000500, while a value
        // already at or above the base stays as it is.
        if (tabela < info->dlpi_addr) tabela += info->dlpi_addr;  // not relocated by the loader
        for (const auto* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_NEEDED)
                m.requer << QString::fromLocal8Bit(reinterpret_cast<const char*>(tabela + d->d_un.d_val));
    }
    lista->append(m);
    return 0;
}

}  // namespace

QList<TFrmPackage::Modulo> TFrmPackage::ModulosCarregados() {
    QList<Modulo> lista;
    dl_iterate_phdr(acrescentaModulo, &lista);
    return lista;
}

TFrmPackage::TFrmPackage(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmPackage"_s);
    setWindowTitle(u"Package Information"_s);
    resize(423, 446);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(u"QTreeWidget { background: black; color: white; }"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);

    for (const Modulo& m : ModulosCarregados()) {
        auto* raiz = new QTreeWidgetItem(TreeView1, {m.arquivo});
        auto* contem = new QTreeWidgetItem(raiz, {u"Contains"_s});
        for (const QString& u : m.contem) new QTreeWidgetItem(contem, {u});
        auto* requer = new QTreeWidgetItem(raiz, {u"Requires"_s});
        for (const QString& r : m.requer) new QTreeWidgetItem(requer, {r});
        if (!m.descricao.isEmpty()) new QTreeWidgetItem(raiz, {u"Description: "_s + m.descricao});
    }
    // Needs the resize above: half the window's size is taken off the screen's centre to get the
    // top-left corner.
    if (auto* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

void TFrmPackage::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}
