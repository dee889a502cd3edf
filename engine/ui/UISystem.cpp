#include "engine/ui/UISystem.h"
#include "engine/app/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace Engine {

UISystem& UISystem::Get() {
    return Runtime::current()->GetSystem<UISystem>();
}

UISystem* UISystem::Find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->FindSystem<UISystem>() : nullptr;
}

Vector2 UISystem::screenSize() const {
    if (mScreenOverride.x > 0.0f && mScreenOverride.y > 0.0f) return mScreenOverride;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UISystem::SetScreenSize(Vector2 size) {
    mScreenOverride = size.x > 0.0f && size.y > 0.0f ? size : Vector2{};
    UpdateLayout();
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    for (auto& e : mCanvases)
        if (e.canvas == canvas) return;
    mCanvases.push_back({canvas, ++mSequence});
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(mCanvases, [canvas](const CanvasEntry& e) { return e.canvas == canvas; });
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<CanvasEntry> own;
    for (auto& e : mCanvases)
        if (e.canvas->isActiveAndEnabled() && e.canvas->drawsOnItsOwn()) own.push_back(e);
    std::stable_sort(own.begin(), own.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        int sa = a.canvas->sortingOrder(), sb = b.canvas->sortingOrder();
        return sa != sb ? sa < sb : a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    out.reserve(own.size());
    for (auto& e : own)
        out.push_back(e.canvas);
    return out;
}

void UISystem::RegisterSelectable(Selectable* s) {
    if (std::find(mSelectables.begin(), mSelectables.end(), s) == mSelectables.end())
        mSelectables.push_back(s);
}

void UISystem::UnregisterSelectable(Selectable* s) {
    std::erase(mSelectables, s);
}

void UISystem::MarkLayoutForRebuild(LayoutGroup* group) {
    if (std::find(mDirtyLayouts.begin(), mDirtyLayouts.end(), group) == mDirtyLayouts.end())
        mDirtyLayouts.push_back(group);
}

void UISystem::CancelLayoutRebuild(LayoutGroup* group) {
    std::erase(mDirtyLayouts, group);
}

namespace {
int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent())
        ++d;
    return d;
}
} // namespace

void UISystem::UpdateLayout() {
    for (size_t i = 0; i < mCanvases.size(); ++i)
        if (mCanvases[i].canvas->isActiveAndEnabled()) mCanvases[i].canvas->UpdatePlacement();
    // Parents first, so that a child group sees its final size; a rebuild may queue others.
    while (!mDirtyLayouts.empty()) {
        std::vector<LayoutGroup*> batch;
        batch.swap(mDirtyLayouts);
        std::stable_sort(batch.begin(), batch.end(), [](LayoutGroup* a, LayoutGroup* b) {
            return Depth(a->gameObject()) < Depth(b->gameObject());
        });
        for (LayoutGroup* g : batch)
            if (g->isActiveAndEnabled()) g->Rebuild();
    }
    for (size_t i = 0; i < mCanvases.size(); ++i) {
        Canvas* c = mCanvases[i].canvas;
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->rectTransform()->SyncTree();
    }
}

void UISystem::BuildDrawList(UIDrawList& out) {
    out.Clear();
    std::vector<Graphic*> graphics;
    UIMesh local;
    for (Canvas* canvas : SortedCanvases()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        const Camera* cam = canvas->eventCamera();
        for (Graphic* g : graphics) {
            Color color = g->EffectiveColor();
            if (color.a <= 0.0f) continue;
            local.Clear();
            g->PopulateMesh(local, color);
            std::string text = g->text();
            if (local.indices.empty() && text.empty()) continue;
            UIDrawCommand cmd;
            cmd.graphic = g;
            cmd.firstIndex = static_cast<int>(out.mesh.indices.size());
            cmd.indexCount = static_cast<int>(local.indices.size());
            cmd.texture = g->texture();
            cmd.text = std::move(text);
            cmd.fontSize = g->fontSize();
            const Transform& t = g->gameObject()->transform();
            int base = static_cast<int>(out.mesh.vertices.size());
            for (const UIVertex& v : local.vertices) {
                Vector3 world = t.TransformPoint({v.position.x, v.position.y, 0.0f});
                out.mesh.vertices.push_back({RectTransform::WorldToScreen(world, cam), v.uv, v.color});
            }
            for (int idx : local.indices)
                out.mesh.indices.push_back(base + idx);
            out.commands.push_back(std::move(cmd));
        }
    }
}

void UISystem::BeginFrame() {
    UpdateLayout();
}

void UISystem::Render() {
    UpdateLayout();
    BuildDrawList(mFrameDrawList);
}

} // namespace Engine
