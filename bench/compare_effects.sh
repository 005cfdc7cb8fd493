#!/usr/bin/env bash
# One table of the light effects at 12 MP (4000 x 3000), one thread and all threads, each beside its peer
# operation timed in the same run inside the peer tool (GEGL through its library with the GPL3 licence,
# G'MIC by its own tic and toc), so no side pays for start-up or file I/O. With a second build folder the
# two builds' renders are timed interleaved, case by case, so both see the same load. Each row gives the
# machine's load (uptime's one-minute figure) when it was timed.
# Usage: bench/compare_effects.sh <build folder> [older build folder]   (bench/setup.sh installs the peers)
#   ONLY="fairy shadow" limits the rows to those whose name starts with a word given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
new=${1:?build folder}
old=${2:-}
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gmic
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
w=4000 h=3000
python3 "$root/scripts/make_test_picture.py" "$w" "$h" "$work/test_${w}x${h}.png"
picture="$work/test_${w}x${h}.png"
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" ORVELLE_SOURCE_ROOT="$root"
export VO_BENCH_PICTURE_DIR="$work" VO_BENCH_PICTURE="$picture"
export VO_BENCH_TEXTURE="$root/resources/Orvelle/LightCasts/Noise1.jpg"

# Our milliseconds, "FIRST AGAIN": build folder, program, filter with T for the thread count (1, or 0
# for all). FIRST is a first render in a fresh process; AGAIN a render after it, once the blocks the first
# one freed are kept, as every edit's re-render in the program finds them.
ours() {
    local bin="$1/bench/$2" filter=${3//T/$4}
    [ -x "$bin" ] || { echo "- -"; return; }
    first_again_of "$bin" "$filter"
}
# The peer's milliseconds: "gegl CHAIN" or "gmic COMMAND...", threads (0 all).
peer() {
    local kind=$1 threads=$2
    shift 2
    if [ "$kind" = gegl ]; then gegl_ms "$threads" "$1" "$picture" || echo "-"; else
        gmic_ms "$threads" "$picture" to_rgb "$@" 2>/dev/null | xargs printf "%.0f" || echo "-"
    fi
}
load() { cut -d' ' -f1 /proc/loadavg; }

# name | program | filter (T: threads) | peer kind | peer arguments
rows=(
    "fairy dust, 10 curves, sprites|bench_effects_glow_dust|BM_FairyDust/$w/$h/1/2/T/|gmic|fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0"
    "fairy dust, a step of those|bench_effects_glow_dust|BM_FairyDustStep/$w/$h/1/2/T/|gmic|fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0"
    "inner glow 25, 80 % ellipse|bench_effects_glow_dust|BM_InnerGlow/$w/$h/25/0/T/|gegl|distance-blur"
    "flare, one default|bench_effects_flare|EllipseMode/$w/$h/1/T/|gegl|lens-flare"
    "shadow play, default placement|bench_effects_shadow_play|RenderShadowPlayDefault/w:$w/h:$h/threads:T/|gegl|long-shadow"
    "shadow play, 3 tilted doors|bench_effects_shadow_play|RenderShadowPlay/w:$w/h:$h/threads:T/|gegl|perspective"
    "perspective light, default|bench_effects_pers_light|RenderPersLight/w:$w/h:$h/threads:T/tilted:0/scale:1/|gegl|perspective"
    "surface light, 1 vector|bench_effects_surface_light|RenderSpotLight/w:$w/h:$h/threads:T/vectors:1/texture:0/shader:0/soft:0/|gegl|vignette"
    "shader, 1 vector|bench_effects_surface_light|RenderSpotLight/w:$w/h:$h/threads:T/vectors:1/texture:0/shader:1/soft:0/|gegl|vignette"
    "light caster, default|bench_effects_light_caster|BM_LightCaster/w:$w/h:$h/threads:T/compose:501/smoke:0/glow:0/fades:0/abort:1|gmic|lightrays 100,0.5,0.5,0.4,0,0"
    "radial light caster, 1 ellipse|bench_effects_radial_caster|Radial/w:$w/h:$h/ellipses:1/fades:0/smoke:0/bounded:1/threads:T/iterations:1\$|gegl|supernova"
    "reverie caster, soft spread|bench_effects_reverie_caster|BM_ReverieCaster/w:$w/h:$h/threads:T/cast:16/ghosting:0/|gegl|bloom"
    "rainbow, one segment|bench_effects_rainbow|BM_Rainbow/$w/$h/0/T/|gmic|fx_rainbow 70,70,150,150,2.5,80,0"
    "adjustment layer|bench_effects_special_layers|AdjustmentRender/size:1/selection:0/threads:T/|gegl|hue-chroma"
    "photo layer, turned|bench_effects_photo_layer|PhotoLayerRender/size:1/threads:T/|gegl|rotate"
)

cpus=$(nproc)
echo "$w x $h, wall ms; 1 thread / all $cpus threads; first: a first render in a fresh process; again: a"
echo "render after it, with the blocks the first one freed kept; ratios of all threads (again) and 1t / all"
echo "(again); load = 1-minute load average when timed"
if [ -n "$old" ]; then
    printf "%-34s %13s %13s %13s %13s %15s %8s %6s %10s\n" effect "old first" "old again" "new first" \
        "new again" "peer 1 / all" new/peer 1t/all load
else
    printf "%-34s %13s %13s %15s %8s %6s %10s\n" effect "first 1 / all" "again 1 / all" "peer 1 / all" \
        ours/peer 1t/all load
fi
for row in "${rows[@]}"; do
    IFS='|' read -r name program filter kind args <<<"$row"
    if [ -n "${ONLY:-}" ]; then
        keep=0
        for word in $ONLY; do [[ "$name" == "$word"* ]] && keep=1; done
        [ $keep = 1 ] || continue
    fi
    l0=$(load)
    o1="- -" oN="- -"
    [ -n "$old" ] && o1=$(ours "$old" "$program" "$filter" 1)
    n1=$(ours "$new" "$program" "$filter" 1)
    [ -n "$old" ] && oN=$(ours "$old" "$program" "$filter" 0)
    nN=$(ours "$new" "$program" "$filter" 0)
    read -r of1 oa1 <<<"$o1"
    read -r ofN oaN <<<"$oN"
    read -r nf1 na1 <<<"$n1"
    read -r nfN naN <<<"$nN"
    # shellcheck disable=SC2086
    p1=$(peer "$kind" 1 $args) pN=$(peer "$kind" 0 $args)
    l1=$(load)
    ratio=$(awk -v a="$naN" -v b="$pN" 'BEGIN { if (b + 0 > 0 && a + 0 > 0) printf "%.2f", a / b; else print "-" }')
    scale=$(awk -v a="$na1" -v b="$naN" 'BEGIN { if (b + 0 > 0 && a + 0 > 0) printf "%.1f", a / b; else print "-" }')
    if [ -n "$old" ]; then
        printf "%-34s %13s %13s %13s %13s %15s %8s %6s %10s\n" "$name" "$of1 / $ofN" "$oa1 / $oaN" \
            "$nf1 / $nfN" "$na1 / $naN" "$p1 / $pN" "$ratio" "$scale" "$l0-$l1"
    else
        printf "%-34s %13s %13s %15s %8s %6s %10s\n" "$name" "$nf1 / $nfN" "$na1 / $naN" "$p1 / $pN" \
            "$ratio" "$scale" "$l0-$l1"
    fi
done
echo "peers: $(printf '%s\n' "${rows[@]}" | awk -F'|' '{printf "%s%s %s", sep, $4, $5; sep = "; "}')"
