// The drop target's effect table and event flow, directly and through Qt's drag events.
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/shell/DataObject.h"
#include "platform/shell/DragDrop.h"
#include "shell/DropSource.h"
#include "shell/DropTarget.h"

using namespace quarda;
using namespace quarda::platform;
using namespace quarda::shell;

namespace {

struct Recorder {
    std::vector<std::string> steps;
    std::uint32_t vetoOver = ~0u;  // the Effect a handler sets on drag-over, when set

    void attach(TzoDropTarget& t)
    {
        t.OnDragEnter = [this](TzoDropTarget*, std::uint32_t, Point, std::uint32_t&) { steps.push_back("enter"); };
        t.OnDragOver = [this](TzoDropTarget* s, std::uint32_t, Point, std::uint32_t&) {
            steps.push_back("over");
            if (vetoOver != ~0u) s->Effect = vetoOver;
        };
        t.OnDragLeave = [this](TzoDropTarget*) { steps.push_back("leave"); };
        t.OnDrop = [this](TzoDropTarget* s, std::uint32_t, Point, std::uint32_t&) {
            std::vector<std::string> files;
            steps.push_back(s->GetFiles(files) ? "drop " + std::to_string(files.size()) : "drop none");
        };
    }
};

com::ComPtr<TzoDropTarget> newTarget()
{
    auto* t = new TzoDropTarget;
    t->AddRef();
    return com::ComPtr<TzoDropTarget>::adopt(t);
}

}  // namespace

TEST(DropTarget, EffectFollowsTheKeys)
{
    struct Case {
        std::uint32_t keys;
        std::uint32_t effect;
    } cases[] = {
        {0, DROPEFFECT_MOVE},          {MK_LBUTTON, DROPEFFECT_MOVE},
        {MK_CONTROL, DROPEFFECT_COPY}, {MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK},
        {MK_SHIFT, DROPEFFECT_MOVE},   {MK_CONTROL | MK_SHIFT | MK_LBUTTON, DROPEFFECT_LINK},
    };
    auto files = makeFileDataObject(std::vector<std::string>{"/src/a.txt"});
    for (auto& c : cases) {
        auto t = newTarget();
        std::uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        t->DragEnter(files.get(), c.keys, {}, &effect);
        EXPECT_EQ(effect, c.effect) << c.keys;
        effect = 7;
        t->DragOver(c.keys, {}, &effect);
        EXPECT_EQ(effect, c.effect) << c.keys;
        t->DragLeave();
    }
}

TEST(DropTarget, FileDragFlowsThroughTheHandlers)
{
    auto t = newTarget();
    EXPECT_EQ(t->Effect, DROPEFFECT_COPY);
    Recorder r;
    r.attach(*t.get());
    auto files = makeFileDataObject(std::vector<std::string>{"/src/a.txt", "/src/b.txt"});
    std::uint32_t effect = 7;
    EXPECT_EQ(t->DragEnter(files.get(), 0, {5, 6}, &effect), com::S_OK);
    EXPECT_EQ(t->SourceFolder, "/src/");
    t->DragOver(MK_CONTROL, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    t->Drop(nullptr, MK_CONTROL, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"enter", "over", "drop 2"}));
    std::vector<std::string> after;
    EXPECT_FALSE(t->GetFiles(after)) << "nothing is held after the drop";
}

TEST(DropTarget, TextIsRefusedOnEnterButOverRecomputes)
{
    auto t = newTarget();
    Recorder r;
    r.attach(*t.get());
    auto text = makeFileDataObject(std::nullopt);
    std::uint32_t effect = 7;
    t->DragEnter(text.get(), 0, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(t->SourceFolder, "");
    EXPECT_TRUE(r.steps.empty()) << "no event without a file list";
    t->DragOver(0, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    r.vetoOver = DROPEFFECT_NONE;
    t->DragOver(0, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE) << "only the handler refuses";
    std::vector<std::string> names{"kept"};
    EXPECT_TRUE(t->GetFiles(names));
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
    t->DragLeave();
    EXPECT_FALSE(t->GetFiles(names));
    effect = 7;
    t->DragOver(0, {}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE) << "no data object held";
    EXPECT_EQ(r.steps, (std::vector<std::string>{"over", "over", "leave"}));
}

TEST(DropSource, ContinueRule)
{
    auto* s = new TzoDropSource;
    auto keep = owned<IDropSource>(s);
    struct Case {
        bool escape;
        std::uint32_t keys;
        HResult answer;
    } cases[] = {
        {true, MK_LBUTTON, DRAGDROP_S_CANCEL}, {false, MK_LBUTTON, com::S_OK},       {false, MK_RBUTTON, com::S_OK},
        {false, 0, DRAGDROP_S_DROP},           {false, MK_CONTROL, DRAGDROP_S_DROP},
    };
    for (auto& c : cases) EXPECT_EQ(s->QueryContinueDrag(c.escape, c.keys), c.answer);
    EXPECT_EQ(s->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

TEST(DragTransport, QtDragEventsReachTheRegisteredTarget)
{
    QWidget window;
    window.resize(100, 100);
    auto* target = new TzoDropTarget;  // count 0, as the owner protocol makes it
    com::IUnknown* unknown = nullptr;
    target->QueryInterface(com::IID_IUnknown, reinterpret_cast<void**>(&unknown));
    EXPECT_EQ(CoLockObjectExternal(unknown, true, false), com::S_OK);
    EXPECT_EQ(RegisterDragDrop(&window, target), com::S_OK);
    EXPECT_EQ(RegisterDragDrop(&window, target), DRAGDROP_E_ALREADYREGISTERED);
    unknown->Release();
    Recorder r;
    r.attach(*target);

    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(uriListOf({"/src/a.txt"})));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime, Qt::LeftButton,
                          Qt::ControlModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    EXPECT_EQ(target->SourceFolder, "/src/");
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"enter", "drop 1"}));
    EXPECT_EQ(target->Effect, DROPEFFECT_COPY) << "a drop reports the effect of the last step, not its own keys";

    EXPECT_EQ(target->referenceCount(), 2u) << "the registration and the external lock";
    EXPECT_EQ(RevokeDragDrop(&window), com::S_OK);
    EXPECT_EQ(RevokeDragDrop(&window), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(target->referenceCount(), 1u);
    EXPECT_EQ(CoLockObjectExternal(target, false, true), com::S_OK);  // frees the target
}
