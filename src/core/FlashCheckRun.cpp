/*
 * Wraps the hooks of a run so that its frames are checked for flashes and, if asked, the menus
 * play by themselves. The tour is wrapped in first and the analysis around it, so at start the
 * frame observer is set, then the caller's own hook runs, then the tour object is created. The
 * observer feeds one analyser; the report hook reads it at the end, writes the JSON and turns the
 * verdict into its result.
 */
#include "core/FlashCheckRun.h"
#include "core/MenuTour.h"
#include "engine/render/FlashAnalyser.h"
#include "engine/scene/GameObject.h"
#include "engine/video/Window.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace Plonkett::Core {

void FlashCheckRun::AddOptions(CLI::App& cli, FlashCheckOptions& o) {
    cli.add_option(
           "--flash-report", o.report,
           "Analyse every frame for flashes and moving stripes; write the worst second as JSON to FILE")
        ->type_name("FILE");
    cli.add_option("--flash-name", o.name, "Name of the checked run in the flash report")->type_name("NAME");
    cli.add_option("--flash-cell", o.cellSize, "Pixels per side of a flash-analysis cell")
        ->check(CLI::Range(1, 64));
    cli.add_flag("--menu-tour", o.menuTour, "Play every menu transition in turn, over and over");
    cli.add_option("--menu-tour-only", o.tourGroup, "Play only this group of menu transitions, over and over")
        ->check(CLI::IsMember(MenuTour::Groups()))
        ->type_name("GROUP");
}

void FlashCheckRun::Apply(const FlashCheckOptions& o, Engine::AppOptions& app) {
    // A tour without a report leaves the caller's setting as it was.
    if (!o.report.empty()) app.offscreen = true;
}

namespace {

nlohmann::ordered_json Worst(const Engine::FlashWorst& w) {
    return {{"flashes", w.flashes}, {"at_s", w.atSeconds}, {"area", w.area}, {"area_at_s", w.areaAtSeconds}};
}

} // namespace

Engine::RunHooks FlashCheckRun::Wrap(const FlashCheckOptions& o, Engine::RunHooks hooks) {
    // Naming a group is enough to start the tour, even without --menu-tour.
    if (o.menuTour || !o.tourGroup.empty()) {
        hooks.started = [inner = hooks.started, group = o.tourGroup] {
            if (inner) inner();
            Engine::GameObject* tour = Engine::GameObject::Create("MenuTour");
            Engine::GameObject::DontDestroyOnLoad(tour);
            tour->AddComponent<MenuTour>()->m_Group = group;
        };
    }
    if (o.report.empty()) return hooks;
    // Shared by the observer and the report hook; it stays empty until the first frame, because
    // the analyser needs that frame's size.
    auto analyser = std::make_shared<std::unique_ptr<Engine::FlashAnalyser>>();
    hooks.started = [inner = hooks.started, analyser, cell = o.cellSize] {
        // The frame rate is rounded, not cut: with a frame time of 1/60 s, a quotient of 59.99
        // still gives 60. Rows are taken as tightly packed, four bytes a pixel.
        Engine::Window::SetFrameObserver([analyser, cell](const uint8_t* rgba, int width, int height) {
            if (!*analyser)
                *analyser = std::make_unique<Engine::FlashAnalyser>(
                    width, height, static_cast<int>(1.0f / Engine::HEADLESS_FRAME_TIME + 0.5f), cell);
            (*analyser)->AddFrame(rgba, width * 4);
        });
        if (inner) inner();
    };
    hooks.report = [inner = hooks.report, analyser, o](const Engine::RunStats& stats) {
        Engine::Window::SetFrameObserver({});
        // The inner report runs first, and its failure does not keep the flash report from being
        // written.
        bool ok = !inner || inner(stats);
        const Engine::FlashReport r = *analyser ? (*analyser)->report() : Engine::FlashReport{};
        nlohmann::ordered_json j;
        j["name"] = o.name;
        j["frames"] = r.frames;
        j["general"] = Worst(r.general);
        j["red"] = Worst(r.red);
        j["stripes"] = {{"at_s", r.stripeAtSeconds}, {"area", r.stripeArea}};
        j["breaches"] = nlohmann::ordered_json::array();
        if (r.generalBreach) j["breaches"].push_back("general flash");
        if (r.redBreach) j["breaches"].push_back("red flash");
        if (r.stripeBreach) j["breaches"].push_back("moving stripes");
        // A run that delivered no frames has shown nothing, so it does not count as passed.
        j["passed"] = r.passed() && r.frames > 0;
        std::ofstream out(o.report);
        out << j.dump() << '\n';
        out.flush();
        if (!out)
            std::fprintf(stderr, "plonkett: could not write the flash report to %s\n", o.report.c_str());
        std::fprintf(stderr, "plonkett: flash check %s: %s%s\n", o.name.c_str(), r.Describe().c_str(),
                     r.passed() ? "" : " - BREACH");
        return ok && static_cast<bool>(out) && r.passed() && r.frames > 0;
    };
    return hooks;
}

} // namespace Plonkett::Core
