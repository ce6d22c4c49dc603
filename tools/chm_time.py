"""Clears the two time stamps that chmcmd writes into a compiled help file.

chmcmd stamps the file with the time of day in milliseconds: once big-endian
in the ITSF header and once little-endian as entry 10 of the #SYSTEM file,
which lies uncompressed in content section 0. Both become 0, so that a help
file built from the same sources is the same file. No viewer reads them.

    chm_time.py FILE.chm
"""
import struct
import sys


def encint(data, pos):
    """A CHM variable-length integer: 7 bits a byte, high bit for more."""
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def directory(data):
    """Yields (name, section, offset, length) of every listed file."""
    dir_offset = struct.unpack_from("<Q", data, 0x48)[0]
    if data[dir_offset:dir_offset + 4] != b"ITSP":
        raise ValueError("no ITSP directory header")
    header_length, = struct.unpack_from("<I", data, dir_offset + 0x08)
    chunk_size, = struct.unpack_from("<I", data, dir_offset + 0x10)
    chunks, = struct.unpack_from("<I", data, dir_offset + 0x2C)
    for index in range(chunks):
        chunk = dir_offset + header_length + index * chunk_size
        if data[chunk:chunk + 4] != b"PMGL":
            continue
        free, = struct.unpack_from("<I", data, chunk + 4)
        pos, end = chunk + 0x14, chunk + chunk_size - free
        while pos < end:
            name_length, pos = encint(data, pos)
            name = data[pos:pos + name_length].decode("utf-8")
            pos += name_length
            section, pos = encint(data, pos)
            offset, pos = encint(data, pos)
            length, pos = encint(data, pos)
            yield name, section, offset, length


def clear_time(data):
    if data[:4] != b"ITSF":
        raise ValueError("not a compiled help file")
    stamp = 0
    struct.pack_into(">I", data, 0x10, stamp)
    content, = struct.unpack_from("<Q", data, 0x58)
    for name, section, offset, length in directory(data):
        if name != "/#SYSTEM" or section != 0:
            continue
        pos, end = content + offset + 4, content + offset + length  # after the version
        while pos + 4 <= end:
            code, size = struct.unpack_from("<HH", data, pos)
            if code == 10 and size >= 4:
                struct.pack_into("<I", data, pos + 4, stamp)
                return
            pos += 4 + size
    raise ValueError("no time stamp entry in #SYSTEM")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = bytearray(f.read())
    try:
        clear_time(data)
    except (ValueError, IndexError, struct.error) as error:
        sys.exit(f"{sys.argv[1]}: {error}")
    with open(sys.argv[1], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
