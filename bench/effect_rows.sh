# The effects the comparison and scaling scripts time at w x h, a row each. Sourced, with w and h set.
# name | program | filter (T: threads) | peer kind | peer arguments
# G'MIC's lightrays makes the rays alone, black elsewhere: its peer row lays them over the picture.
rows=(
    "fairy dust, 10 curves, sprites|bench_effects_glow_dust|BM_FairyDust/$w/$h/1/2/T/|gmic|fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0"
    "fairy dust, a step of those|bench_effects_glow_dust|BM_FairyDustStep/$w/$h/1/2/T/|gmic|fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0"
    "inner glow 25, 80 % ellipse|bench_effects_glow_dust|BM_InnerGlow/$w/$h/25/0/T/|gegl|distance-blur"
    "flare, one default|bench_effects_flare|EllipseMode/$w/$h/1/T/|gegl|lens-flare"
    "flare, 375 px, StreakWidth step|bench_effects_flare|StreakWidthStep/$w/$h/375/T/|gegl|lens-flare"
    "shadow play, default placement|bench_effects_shadow_play|RenderShadowPlayDefault/w:$w/h:$h/threads:T/|gegl|long-shadow"
    "shadow play, 3 tilted doors|bench_effects_shadow_play|RenderShadowPlay/w:$w/h:$h/threads:T/|gegl|perspective"
    "perspective light, default|bench_effects_pers_light|RenderPersLight/w:$w/h:$h/threads:T/tilted:0/scale:1/|gegl|perspective"
    "surface light, 1 vector|bench_effects_surface_light|RenderSpotLight/w:$w/h:$h/threads:T/vectors:1/texture:0/shader:0/soft:0/|gegl|vignette"
    "shader, 1 vector|bench_effects_surface_light|RenderSpotLight/w:$w/h:$h/threads:T/vectors:1/texture:0/shader:1/soft:0/|gegl|vignette"
    "light caster, default|bench_effects_light_caster|BM_LightCaster/w:$w/h:$h/threads:T/compose:501/smoke:0/glow:0/fades:0/abort:1|gmic|+lightrays 50,50%,50%,0.9,0.5 blend screen"
    "radial light caster, 1 ellipse|bench_effects_radial_caster|Radial/w:$w/h:$h/ellipses:1/fades:0/smoke:0/bounded:1/threads:T/iterations:1\$|gegl|supernova"
    "reverie caster, soft spread|bench_effects_reverie_caster|BM_ReverieCaster/w:$w/h:$h/threads:T/cast:16/ghosting:0/|gegl|bloom"
    "rainbow, one segment|bench_effects_rainbow|BM_Rainbow/$w/$h/0/T/|gmic|fx_rainbow 70,70,150,150,2.5,80,0"
    "adjustment layer|bench_effects_special_layers|AdjustmentRender/size:1/selection:0/threads:T/|gegl|hue-chroma"
    "photo layer, turned|bench_effects_photo_layer|PhotoLayerRender/size:1/threads:T/|gegl|rotate"
)
# Timed by their own comparison scripts (compare_atmosphere.sh), beside peers of several steps each.
atmosphere_rows=(
    "mist, full selection|bench_effects_mist_haze|Mist/w:$w/h:$h/selected:1/threads:T/"
    "haze, 5 protect strokes|bench_effects_mist_haze|Haze/w:$w/h:$h/threads:T/"
    "mottled background|bench_effects_mottled_hilite|Mottled/w:$w/h:$h/layers:3/threads:T/"
    "hilite, 3 strokes|bench_effects_mottled_hilite|Hilite/w:$w/h:$h/ghosting:0/threads:T/"
)
