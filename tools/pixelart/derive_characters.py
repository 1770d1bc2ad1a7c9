#!/usr/bin/env python3
"""Derives the other playable characters from the hero.

Every frame of content/art/hero.pix is redrawn with another hair colour, headband and clothes
(and for Fern a ponytail behind the head), so the three characters share every pose and frame
name. Their animator controllers are the hero's over their own sheet, and their templates the
hero's with their own name, sprite, ID and movement parameters. Run it after changing the hero's
art, animator or template, then rebuild the sprite sheets (content-assets):

    python3 tools/pixelart/derive_characters.py
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
ART = os.path.join(ROOT, 'content', 'art')
src = open(os.path.join(ART, 'hero.pix')).read().split('\n')

def frames(lines):
    # yields (header_index, rows_start, rows_end)
    out=[]; i=0
    while i < len(lines):
        if lines[i].startswith('frame '):
            j=i+1
            while j < len(lines) and lines[j] and not lines[j].startswith('#') and not lines[j].startswith('frame'):
                j+=1
            out.append((i,i+1,j))
            i=j
        else: i+=1
    return out

# Hair: the brown pixels joined to the headband (boots and sword grips are not).
def hair_mask(g):
    H=len(g); W=len(g[0]); seen=set(); hair=set()
    for y in range(H):
        for x in range(W):
            if g[y][x] in 'dw' and (y,x) not in seen:
                comp=[]; st=[(y,x)]; seen.add((y,x))
                while st:
                    cy,cx=st.pop(); comp.append((cy,cx))
                    for dy,dx in ((1,0),(-1,0),(0,1),(0,-1)):
                        ny,nx=cy+dy,cx+dx
                        if 0<=ny<H and 0<=nx<W and (ny,nx) not in seen and g[ny][nx] in 'dw':
                            seen.add((ny,nx)); st.append((ny,nx))
                touch=any(0<=cy+dy<H and 0<=cx+dx<W and g[cy+dy][cx+dx]=='r' for cy,cx in comp for dy in (-1,0,1) for dx in (-1,0,1))
                if touch: hair.update(comp)
    return hair

# Recolours hair, headband and the rest with the three maps; `ponytail` adds one behind the
# head in the upright poses.
def transform(name, hairmap, bandmap, othermap, ponytail):
    lines=list(src)
    for (h,a,b) in frames(lines):
        fname=lines[h].split()[1]
        g=[list(r) for r in lines[a:b]]
        hair=hair_mask(g)
        for y in range(len(g)):
            for x in range(len(g[y])):
                c=g[y][x]
                if (y,x) in hair: g[y][x]=hairmap.get(c,c)
                elif c=='r': g[y][x]=bandmap.get(c,c)
                else: g[y][x]=othermap.get(c,c)
        if ponytail and not fname.startswith(('dead','swim','appear','climb')):
            # the band row: the row holding the most band pixels
            rows=[(sum(1 for ch in lines[a+y] if ch=='r'),y) for y in range(len(g))]
            n,by=max(rows)
            if n>0:
                L=min(x for x in range(len(g[by])) if lines[a+by][x]!='.')
                tail=['.000','0yy0','0yY0','0Y0.','.0..']
                for dy,row in enumerate(tail):
                    for dx,ch in enumerate(row):
                        yy=by-1+dy; xx=L-3+dx
                        if ch!='.' and 0<=yy<len(g) and 0<=xx<len(g[yy]) and g[yy][xx]=='.':
                            g[yy][xx]=ch
        lines[a:b]=[''.join(r) for r in g]
    return '\n'.join(lines)

fern = transform('fern', {'d':'y','w':'4'}, {'r':'p'}, {'b':'G','B':'h'}, True)
fern = fern.replace('# The hero:', '# Fern, the quick one:',1)
bram = transform('bram', {'d':'1','w':'2'}, {'r':'y'}, {'b':'r','B':'R','s':'S','S':'d','q':'d'}, False)
bram = bram.replace('# The hero:', '# Bram, the high jumper:',1)
kit = transform('kit', {'d':'o','w':'y'}, {'r':'4'}, {'b':'p','B':'P'}, False)
kit = kit.replace('# The hero:', '# Kit, the partner a pick-up brings for a while:',1)
open(os.path.join(ART, 'kit.pix'), 'w').write(kit)
open(os.path.join(ART, 'fern.pix'), 'w').write(fern)
open(os.path.join(ART, 'bram.pix'), 'w').write(bram)

# Fern runs faster and jumps a little higher; Bram is slower and jumps highest (same gravity as
# the hero, so his longer flight still clears the hero's gaps).
CHARACTERS = {
    'Fern': dict(sheet='fern', id=2,
                 ground='{ "moveSpeed": 3.6, "maxJumpHeight": 3.1, "minJumpHeight": 1, "timeToJumpApex": 0.38 }',
                 water='{ "moveSpeed": 2.4, "maxJumpHeight": 1, "minJumpHeight": 0.5, "timeToJumpApex": 0.55 }'),
    'Bram': dict(sheet='bram', id=3,
                 ground='{ "moveSpeed": 2.7, "maxJumpHeight": 3.8, "minJumpHeight": 1.2, "timeToJumpApex": 0.45 }',
                 water='{ "moveSpeed": 1.8, "maxJumpHeight": 1.2, "minJumpHeight": 0.6, "timeToJumpApex": 0.65 }'),
    # Not for sale: the partner of the partner pick-up (Items/PartnerSwitch), quick and light.
    'Kit': dict(sheet='kit', id=4, partner=True,
                ground='{ "moveSpeed": 4.2, "maxJumpHeight": 3.3, "minJumpHeight": 1, "timeToJumpApex": 0.38 }',
                water='{ "moveSpeed": 2.6, "maxJumpHeight": 1, "minJumpHeight": 0.5, "timeToJumpApex": 0.55 }'),
}
CONTENT = os.path.join(ROOT, 'content')
hero_template = open(os.path.join(CONTENT, 'templates', 'Player', 'Hero.json')).read()
hero_animator = open(os.path.join(CONTENT, 'animations', 'hero.json')).read()
for name, c in CHARACTERS.items():
    t = hero_template.replace('"name": "Hero"', '"name": "%s"' % name, 1)
    t = t.replace('sprites/hero#', 'sprites/%s#' % c['sheet'])
    t = t.replace('"animations/hero"', '"animations/%s"' % c['sheet'])
    ident = '"ID": %d,' % c['id']
    if c.get('partner'):
        ident += ' "playerWithPartner": true, "partnerItem": { "template": "Items/PartnerSwitch" },'
    t = t.replace('"ID": 1,', ident)
    t = re.sub(r'"GroundParameter": \{[^}]*\}', '"GroundParameter": ' + c['ground'], t)
    t = re.sub(r'"WaterZoneParameter": \{[^}]*\}', '"WaterZoneParameter": ' + c['water'], t)
    open(os.path.join(CONTENT, 'templates', 'Player', name + '.json'), 'w').write(t)
    a = hero_animator.replace('"sprites/hero"', '"sprites/%s"' % c['sheet'])
    open(os.path.join(CONTENT, 'animations', c['sheet'] + '.json'), 'w').write(a)
