#!/usr/bin/python3
"""How much each conversion method's doodle looks like its photograph, beside the
general 1-bit converters people use: ImageMagick's and Pillow's Floyd-Steinberg.

The measure is blurred SSIM. A 1-bit picture is seen through the eye's low-pass,
so the doodle and the target are both blurred by a Gaussian of sigma 1.2 pixels,
then compared by SSIM with its usual Gaussian window (sigma 1.5) and constants.
Without the blur SSIM or PSNR would rank plain thresholding above any dithering.
The target is the photograph cropped to 3 : 1, box-averaged to 192 x 64, Rec. 601
luma in [0, 1]; varnel-cli converts the same crop with --fit.

    score_methods.py VARNEL_CLI [PHOTO ...]

Without photos, the eight of python3-skimage's sample pictures that are
photographs. Needs Debian's python3-numpy, python3-scipy, python3-pil,
python3-skimage and imagemagick: scripts/score-methods.sh installs them.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image
from scipy.ndimage import convolve1d

METHODS = ["thresholds", "floyd-steinberg", "atkinson", "ordered", "blue-noise", "best"]
SKIMAGE_PHOTOS = ["astronaut.png", "brick.png", "camera.png", "chelsea.png", "coffee.png",
                  "hubble_deep_field.jpg", "motorcycle_left.png", "rocket.jpg"]


def gaussian(sigma):
    radius = max(1, int(round(3 * sigma)))
    x = np.arange(-radius, radius + 1, dtype=np.float64)
    k = np.exp(-x * x / (2 * sigma * sigma))
    return k / k.sum()


def blur(a, sigma):
    # Mirrored at the edges without repeating the edge pixel.
    k = gaussian(sigma)
    return convolve1d(convolve1d(a, k, axis=0, mode="mirror"), k, axis=1, mode="mirror")


def ssim(x, y):
    c1, c2 = 0.01 ** 2, 0.03 ** 2
    mx, my = blur(x, 1.5), blur(y, 1.5)
    sxx = blur(x * x, 1.5) - mx * mx
    syy = blur(y * y, 1.5) - my * my
    sxy = blur(x * y, 1.5) - mx * my
    return float((((2 * mx * my + c1) * (2 * sxy + c2)) / ((mx * mx + my * my + c1) * (sxx + syy + c2))).mean())


def score(target, doodle):
    return ssim(blur(target, 1.2), blur(doodle, 1.2))


def crop_to_doodle_shape(photo, out):
    picture = Image.open(photo).convert("RGB")
    w, h = picture.size
    cw = min(w, 3 * h)
    ch = cw // 3
    x0, y0 = (w - cw) // 2, (h - ch) // 2
    picture.crop((x0, y0, x0 + cw, y0 + ch)).save(out)


def white_is_one(path):
    return (np.asarray(Image.open(path).convert("L"), dtype=np.float64) >= 128).astype(np.float64)


def scores_of(photo, cli, work):
    name = os.path.splitext(os.path.basename(photo))[0]
    crop = os.path.join(work, name + ".png")
    crop_to_doodle_shape(photo, crop)
    grey = Image.open(crop).convert("L").resize((192, 64), Image.BOX)
    target = np.asarray(grey, dtype=np.float64) / 255.0
    grey_png = os.path.join(work, name + "-target.png")
    grey.save(grey_png)

    row = {}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for method in METHODS:
        out = os.path.join(work, "%s-%s.bmp" % (name, method))
        subprocess.run([cli, "convert", crop, "-o", out, "--fit", "--method", method],
                       check=True, capture_output=True, env=env)
        row[method] = score(target, white_is_one(out))
    palette = os.path.join(work, "black-white.png")
    subprocess.run(["convert", "xc:black", "xc:white", "+append", palette], check=True)
    magick = os.path.join(work, name + "-magick.png")
    subprocess.run(["convert", "-quiet", grey_png, "-dither", "FloydSteinberg", "-remap", palette, magick],
                   check=True)
    row["magick-fs"] = score(target, white_is_one(magick))
    pillow = os.path.join(work, name + "-pillow.png")
    grey.convert("1").save(pillow)
    row["pillow-fs"] = score(target, white_is_one(pillow))
    return name, row


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    photos = sys.argv[2:]
    if not photos:
        import skimage
        folder = os.path.join(os.path.dirname(skimage.__file__), "data")
        photos = [os.path.join(folder, p) for p in SKIMAGE_PHOTOS]
    columns = METHODS + ["magick-fs", "pillow-fs"]
    with tempfile.TemporaryDirectory(prefix="varnel-score-") as work:
        rows = [scores_of(photo, cli, work) for photo in photos]
    print("| photo | " + " | ".join(columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for name, row in rows:
        print("| %s | " % name + " | ".join("%.3f" % row[c] for c in columns) + " |")
    means = {c: float(np.mean([row[c] for _, row in rows])) for c in columns}
    print("| **mean** | " + " | ".join("**%.3f**" % means[c] for c in columns) + " |")
    margin = min(row["best"] - max(row["magick-fs"], row["pillow-fs"]) for _, row in rows)
    print("\nbest: mean %.3f; its smallest lead over the better Floyd-Steinberg of a photograph %+.3f"
          % (means["best"], margin))


if __name__ == "__main__":
    main()
