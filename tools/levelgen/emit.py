# A JSON printer that keeps short values on one line, so a scene file stays readable.
import json

def _r(v):
    if isinstance(v, float):
        r = round(v, 3)
        if r == int(r): return int(r)
        return r
    if isinstance(v, list): return [_r(x) for x in v]
    if isinstance(v, tuple): return [_r(x) for x in v]
    if isinstance(v, dict): return {k: _r(x) for k, x in v.items()}
    return v

def compact(v):
    return json.dumps(v, separators=(", ", ": "))

def dump(v, indent, width=118):
    v = _r(v)
    return _dump(v, indent, width)

def _dump(v, indent, width):
    pad = " " * indent
    text = compact(v)
    if len(pad) + len(text) <= width or not isinstance(v, (dict, list)):
        return text
    inner = " " * (indent + 2)
    if isinstance(v, list):
        items = [inner + _dump(x, indent + 2, width) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + _dump(x, indent + 2, width) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
