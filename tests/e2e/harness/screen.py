"""Screenshots from the X server's framebuffer file (XWD), written as PNG without other tools."""
import struct
import zlib


def save_png(xwd_path, png_path, size=None):
    """The screen, or its top left `size` (width, height): where the program's window lies."""
    with open(xwd_path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    if size:
        width, height = min(width, size[0]), min(height, size[1])
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise ValueError("unexpected framebuffer depth %d" % bits_per_pixel)
    start = header_size + ncolors * 12
    # 32-bit pixels: B, G, R, pad in memory when least significant byte first.
    r, g, b = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    raw = bytearray()
    for y in range(height):
        row = data[start + y * bytes_per_line: start + y * bytes_per_line + width * 4]
        out = bytearray(width * 3)
        out[0::3], out[1::3], out[2::3] = row[r::4], row[g::4], row[b::4]
        raw += b"\x00" + out

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b"")
    with open(png_path, "wb") as f:
        f.write(png)
