#!/usr/bin/python3
# Times one GEGL operation chain inside the process, so GEGL's start-up and the PNG decoding and
# encoding are left out: bench/gegl_time.py <picture> <threads> <chain> [out.png]
# chain: "vignette" | "radial-over" | "dropshadow" | "long-shadow" | "perspective" |
#        "perlin-blur-screen" | "plasma-canvas" | "simplex" | "boxblur-softlight" | "lens-flare" |
#        "supernova" | "distance-blur" | "bloom" | "hue-chroma" | "rotate"
# Prints the best of three runs in milliseconds.
import sys
import time

import gi

gi.require_version("Gegl", "0.4")
from gi.repository import Gegl  # noqa: E402


def build(graph, source, chain, w, h):
    def node(op, **props):
        n = graph.create_child("gegl:" + op)
        for k, v in props.items():
            n.set_property(k, v)
        return n

    if chain == "vignette":
        v = node("vignette")
        source.connect_to("output", v, "input")
        return v
    def cropped(n):
        crop = node("crop", x=0.0, y=0.0, width=float(w), height=float(h))
        n.connect_to("output", crop, "input")
        return crop

    def blend(op, below, above):
        b = graph.create_child(op)
        below.connect_to("output", b, "input")
        above.connect_to("output", b, "aux")
        return b

    if chain == "radial-over":
        grad = node("radial-gradient", start_x=w / 2.0, start_y=h / 2.0, end_x=w / 2.0 + 0.15 * w,
                    end_y=h / 2.0)
        grad.set_property("start-color", Gegl.Color.new("white"))
        grad.set_property("end-color", Gegl.Color.new("transparent"))
        return blend("gegl:over", source, cropped(grad))
    if chain == "dropshadow":
        d = node("dropshadow", x=20.0, y=20.0, radius=10.0)
        source.connect_to("output", d, "input")
        return d
    if chain == "long-shadow":
        d = node("long-shadow", length=100.0)
        source.connect_to("output", d, "input")
        return d
    if chain == "perspective":
        # A four-corner warp: the matrix maps the unit square's frame to a trapezoid.
        t = node("transform")
        t.set_property("transform", "matrix(0.8,0.1,0,0.05,1,0,0.0001,0.00005,1)")
        source.connect_to("output", t, "input")
        return cropped(t)
    if chain == "simplex":
        return cropped(node("simplex-noise"))
    if chain == "boxblur-softlight":
        blur = node("box-blur", radius=20)
        source.connect_to("output", blur, "input")
        return blend("svg:soft-light", blur, source)
    if chain == "perlin-blur-screen":
        # The haze's kind of work: a noise field, softened, screened over the picture.
        blur = node("gaussian-blur", std_dev_x=8.0, std_dev_y=8.0)
        cropped(node("perlin-noise", scale=1.0 / 160.0, zoff=0.5)).connect_to("output", blur, "input")
        return blend("gegl:screen", source, blur)
    if chain == "plasma-canvas":
        # The mottled background's kind of work: a plasma field with a canvas texture.
        plasma = node("plasma", width=w, height=h)
        canvas = node("texturize-canvas")
        plasma.connect_to("output", canvas, "input")
        return canvas
    if chain == "lens-flare":
        f = node("lens-flare", pos_x=0.3, pos_y=0.3)
        source.connect_to("output", f, "input")
        return f
    if chain == "supernova":
        f = node("supernova", center_x=0.5, center_y=0.5, radius=75, spokes_count=100)
        source.connect_to("output", f, "input")
        return f
    if chain == "distance-blur":
        # The inner glow's kind of work: a distance from the edge, softened.
        d = node("distance-transform")
        source.connect_to("output", d, "input")
        blur = node("gaussian-blur", std_dev_x=8.0, std_dev_y=8.0)
        d.connect_to("output", blur, "input")
        return blur
    if chain == "bloom":
        b = node("bloom")
        source.connect_to("output", b, "input")
        return b
    if chain == "hue-chroma":
        c = node("hue-chroma", hue=30.0, chroma=10.0, lightness=5.0)
        source.connect_to("output", c, "input")
        return c
    if chain == "rotate":
        # The photo layer's kind of work: the picture turned by 0.3 radians about its centre.
        r = node("rotate", degrees=17.188733853924695, origin_x=w / 2.0, origin_y=h / 2.0)
        source.connect_to("output", r, "input")
        return cropped(r)
    raise SystemExit("unknown chain " + chain)


def main():
    picture, threads, chain = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    out = sys.argv[4] if len(sys.argv) > 4 else None
    Gegl.init(None)
    Gegl.config().set_property("threads", threads)
    # Without it the GPL-licensed operations (plasma, supernova, lens flare) silently do nothing.
    Gegl.config().set_property("application-license", "GPL3")
    load = Gegl.Node()
    loader = load.create_child("gegl:load")
    loader.set_property("path", picture)
    rect = loader.get_bounding_box()
    w, h = rect.width, rect.height
    pixels = Gegl.Buffer.new("RGBA float", 0, 0, w, h)
    writer = load.create_child("gegl:write-buffer")
    writer.set_property("buffer", pixels)
    loader.connect_to("output", writer, "input")
    writer.process()

    best = None
    for _ in range(3):
        graph = Gegl.Node()
        source = graph.create_child("gegl:buffer-source")
        source.set_property("buffer", pixels)
        last = build(graph, source, chain, w, h)
        result = Gegl.Buffer.new("RGBA float", 0, 0, w, h)
        sink = graph.create_child("gegl:write-buffer")
        sink.set_property("buffer", result)
        last.connect_to("output", sink, "input")
        start = time.perf_counter()
        sink.process()
        elapsed = (time.perf_counter() - start) * 1000.0
        best = elapsed if best is None else min(best, elapsed)
        if out:
            save = graph.create_child("gegl:png-save")
            save.set_property("path", out)
            last.connect_to("output", save, "input")
            save.process()
            out = None
    print("%.0f" % best)


if __name__ == "__main__":
    main()
